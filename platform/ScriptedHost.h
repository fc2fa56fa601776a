#pragma once
#include "platform/Host.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A host without a display for tests: the test sets key, button, cursor and pad states, queues
// window events and drives the clock, which moves on by one 60th of a second at every Present.
class ScriptedHost : public Host {
public:
    // Everything an input poll reads, to record a run's input and give it back tick by tick.
    struct InputState {
        std::array<bool, 256> keys{};
        ClientPoint cursor;
        GamepadState gamepad;
        bool gamepadConnected = false;
    };

    // Test controls.
    void Press(int32_t virtualKey);   // goes down (with the press event the window would see)
    void Release(int32_t virtualKey); // goes up
    void Tap(int32_t virtualKey);     // pressed and released again before the next poll
    void MoveCursor(int32_t x, int32_t y) { cursor = {x, y}; }
    void ConnectGamepad(const GamepadState& state) {
        gamepad = state;
        gamepadConnected = true;
    }
    void DisconnectGamepad() { gamepadConnected = false; }
    void Queue(HostEvent event) { events.push_back(event); }
    void Focus(bool gained) { Queue({gained ? HostEventType::FocusGained : HostEventType::FocusLost, 0}); }
    void Wheel(int32_t delta) { Queue({HostEventType::MouseWheel, delta}); }
    void Advance(int64_t nanoseconds) { now += nanoseconds; }
    InputState Input() const { return {keys, cursor, gamepad, gamepadConnected}; }
    // Keys and buttons change without press events, so nothing is latched.
    void SetInput(const InputState& state);

    int64_t frameStep = 16'666'667;  // clock advance at each Present: the time one drawn frame takes
    int64_t wakeDelay = 0;           // SleepUntil returns this much after its deadline
    std::function<void()> onPresent; // runs after each Present (inject input, post quit, ...)
    bool beginSceneSucceeds = true;
    ClientSize clientSize{1366, 768};

    // What the game did.
    std::vector<std::string> deviceCalls; // "Clear", "BeginScene", "EndScene", "Present", "SetViewport"
    int32_t viewport[4] = {};             // x, y, width, height
    uint32_t presentCount = 0;
    std::vector<std::string> loadedCursors; // path:size of each successful load
    HostCursor* shownCursor = nullptr;
    bool cursorShown = true;

    // Host.
    bool PollEvent(HostEvent& event) override;
    void PostQuit() override { Queue({HostEventType::Quit, 0}); }
    ClientSize GetClientSize() const override { return clientSize; }
    bool IsKeyDown(int32_t virtualKey) override;
    ClientPoint GetCursorPosition() override { return cursor; }
    uint32_t GetGamepadState(GamepadState& state) override;
    int64_t NowNanoseconds() override { return now; }
    void SleepUntil(int64_t deadline) override;
    HostCursor* LoadCursorFile(const std::string& path, int size) override;
    HostCursor* WaitCursor() override;
    void SetCursor(HostCursor* cursor) override;
    void ShowCursor(bool shown) override { cursorShown = shown; }
    void SetViewport(int32_t x, int32_t y, uint32_t width, uint32_t height) override;
    void Clear(uint32_t argb, float depth, uint8_t stencil) override;
    bool BeginScene() override;
    void EndScene() override;
    void Present() override;
    // The picture is the client area filled with the last clear colour.
    void CaptureNextFrame(std::function<void(const Image& picture)> receive) override {
        capture = std::move(receive);
    }

private:
    std::array<bool, 256> keys{};
    ClientPoint cursor;
    GamepadState gamepad;
    bool gamepadConnected = false;
    std::deque<HostEvent> events;
    int64_t now = 0;
    std::vector<std::unique_ptr<HostCursor>> cursors;
    uint32_t clearColor = 0;
    std::function<void(const Image&)> capture;
};
