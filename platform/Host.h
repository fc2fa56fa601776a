#pragma once
#include "platform/Image.h"

#include <cstdint>
#include <functional>
#include <string>

// What the game needs from the machine, behind one narrow interface: window messages, input state,
// clocks, cursors and the frame's presentation. SdlHost serves the real game, ScriptedHost the tests.

enum class HostEventType {
    Quit,        // window closed or quit posted: ends the message loop
    FocusGained, // keyboard focus came to the window
    FocusLost,
    MouseWheel, // value: signed wheel delta, 120 per notch
    KeyPressed, // value: virtual-key code (keys and mouse buttons) that went down
    Resized,    // the client area changed size (GetClientSize gives the new one)
};

struct HostEvent {
    HostEventType type = HostEventType::Quit;
    int32_t value = 0;
};

// Pad state as XInput reports it.
struct GamepadState {
    uint16_t buttons = 0; // XInput button bits
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0; // sticks: up and right are positive
    int16_t thumbLY = 0;
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;
};

constexpr uint32_t kGamepadOk = 0;
constexpr uint32_t kGamepadNotConnected = 1167;

struct ClientPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct ClientSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// A loaded mouse cursor; owned by the host that made it.
class HostCursor {
public:
    virtual ~HostCursor() = default;
};

class Host {
public:
    virtual ~Host() = default;

    // Window and messages.
    // Takes the next pending event off the queue; false when none is waiting.
    virtual bool PollEvent(HostEvent& event) = 0;
    // Queues a Quit event behind whatever is pending.
    virtual void PostQuit() = 0;
    virtual ClientSize GetClientSize() const = 0;

    // Input state, as of the events taken so far.
    // True while the key or mouse button with this virtual-key code (1..226) is held.
    virtual bool IsKeyDown(int32_t virtualKey) = 0;
    // Cursor position in client pixels of the window (may lie outside it).
    virtual ClientPoint GetCursorPosition() = 0;
    // Fills state for pad 0 and returns kGamepadOk, or returns kGamepadNotConnected.
    virtual uint32_t GetGamepadState(GamepadState& state) = 0;

    // Time.
    virtual int64_t NowNanoseconds() = 0; // monotonic
    // Returns once NowNanoseconds() >= deadline.
    virtual void SleepUntil(int64_t deadline) = 0;

    // Cursors: null when the file cannot be loaded. SetCursor(null) keeps the current cursor.
    virtual HostCursor* LoadCursorFile(const std::string& path, int size) = 0;
    virtual HostCursor* WaitCursor() = 0;
    virtual void SetCursor(HostCursor* cursor) = 0;
    // Hides the pointer over the window, or shows it again.
    virtual void ShowCursor(bool shown) = 0;

    // Frame presentation. The viewport is in client pixels, origin top left.
    virtual void SetViewport(int32_t x, int32_t y, uint32_t width, uint32_t height) = 0;
    // Clears colour (0xAARRGGBB), depth and stencil of the whole back buffer.
    virtual void Clear(uint32_t argb, float depth, uint8_t stencil) = 0;
    virtual bool BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void Present() = 0;
    // Hands the whole client area of the next presented frame, as drawn, to `receive` just before it
    // is shown. A later request replaces one not yet served.
    virtual void CaptureNextFrame(std::function<void(const Image& picture)> receive) = 0;
};

// The host the game runs on; set by the entry point or a test.
Host& GetHost();
void SetHost(Host* host);
bool HasHost();
