#include "engine/Input.h"

#include "engine/GameObject.h"
#include "engine/Window.h"
#include "platform/Host.h"
#include "platform/PadButton.h"
#include "platform/VirtualKey.h"

#include <algorithm>
#include <array>

bool padConnected = false;

namespace {

constexpr int32_t kFirstPolledKey = 5;
constexpr std::array<int32_t, 3> kMouseButtonKeys = {vk::LeftButton, vk::RightButton, vk::MiddleButton};
// In delivery order.
constexpr std::array<uint32_t, 14> kPadButtonBits = {
    pad::A,
    pad::B,
    pad::X,
    pad::Y,
    pad::Start,
    pad::Back,
    pad::LeftShoulder,
    pad::RightShoulder,
    pad::LeftStick,
    pad::RightStick,
    pad::DpadUp,
    pad::DpadDown,
    pad::DpadRight,
    pad::DpadLeft,
};

std::array<bool, vk::Last + 1> keyTable{};
std::array<bool, kMouseButtonKeys.size()> mouseButtonTable{};
std::array<bool, kPadButtonBits.size()> padButtonTable{};
std::array<bool, vk::Last + 1> latchedPresses{};
ClientPoint takenCursor;
InputDevice lastDevice = InputDevice::Mouse;
GamepadAxes padAxes;

// Mouse X buttons come in as keys; modifiers alone say nothing about who plays.
InputDevice DeviceOfKey(int32_t code) {
    if (code == vk::XButton1 || code == vk::XButton2) {
        return InputDevice::Mouse;
    }
    const bool modifier = (code >= vk::Shift && code <= vk::Alt) || vk::SideNeutral(code) != 0;
    return modifier ? lastDevice : InputDevice::Keyboard;
}

bool SticksMoved(const GamepadAxes& before, const GamepadAxes& now) {
    const auto moved = [](float a, float b) { return b != 0.0f && a != b; };
    return moved(before.leftX, now.leftX) || moved(before.leftY, now.leftY) ||
           moved(before.rightX, now.rightX) || moved(before.rightY, now.rightY);
}

bool ReadKey(Host& host, int32_t code) {
    return latchedPresses[code] || host.IsKeyDown(code);
}

template <typename Deliver> void Broadcast(Deliver&& deliver) {
    ForEachObject([&deliver](GameObject* object) {
        if (AcceptsInput(object)) {
            deliver(object);
        }
    });
}

} // namespace

void TakeCursorPosition() {
    const ClientPoint cursor = GetHost().GetCursorPosition();
    if (cursor.x != takenCursor.x || cursor.y != takenCursor.y) {
        lastDevice = InputDevice::Mouse;
    }
    takenCursor = cursor;
}

InputDevice LastInputDevice() {
    return lastDevice;
}

void UseInputDevice(InputDevice device) {
    lastDevice = device;
}

bool KeyHeld(int32_t virtualKey) {
    return virtualKey >= 0 && virtualKey <= vk::Last && keyTable[virtualKey];
}

const GamepadAxes& PadAxes() {
    return padAxes;
}

ClientPoint CursorPosition() {
    return takenCursor;
}

void PollKeyboardAndMouse() {
    Host& host = GetHost();
    const bool shift = ReadKey(host, vk::Shift);
    const bool ctrl = ReadKey(host, vk::Control);

    for (int32_t code = kFirstPolledKey; code <= vk::Last; ++code) {
        const bool down = ReadKey(host, code);
        if (down == keyTable[code]) {
            continue;
        }
        const KeyEvent event{code, shift, ctrl};
        if (down) {
            lastDevice = DeviceOfKey(code);
            Broadcast([event](GameObject* object) { object->EventKeyDown(event); });
        } else {
            Broadcast([event](GameObject* object) { object->EventKeyUp(event); });
        }
        keyTable[code] = down;
    }

    const ClientPoint cursor = CursorPosition();
    const int32_t x = cursor.x - Window::Instance->viewportX;
    const int32_t y = cursor.y - Window::Instance->viewportY;
    for (size_t button = 0; button < kMouseButtonKeys.size(); ++button) {
        const bool down = ReadKey(host, kMouseButtonKeys[button]);
        if (down == mouseButtonTable[button]) {
            continue;
        }
        MouseButtonEvent event{static_cast<int32_t>(button), x, y, shift, ctrl};
        if (down) {
            lastDevice = InputDevice::Mouse;
            Broadcast([&event](GameObject* object) { object->EventMouseButtonDown(event); });
        } else {
            Broadcast([&event](GameObject* object) { object->EventMouseButtonUp(event); });
        }
        mouseButtonTable[button] = down;
    }
    latchedPresses.fill(false);
}

float StickAxis(int16_t raw, int32_t deadZone) {
    if (raw >= -deadZone && raw <= deadZone) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

void PollGamepad() {
    GamepadState state;
    if (GetHost().GetGamepadState(state) != kGamepadOk) {
        padConnected = false;
        padAxes = {};
        return;
    }
    padConnected = true;

    GamepadAxes axes{
        StickAxis(state.thumbLX, kLeftStickDeadZone),   StickAxis(state.thumbLY, kLeftStickDeadZone),
        StickAxis(state.thumbRX, kRightStickDeadZone),  StickAxis(state.thumbRY, kRightStickDeadZone),
        static_cast<float>(state.leftTrigger) / 255.0f, static_cast<float>(state.rightTrigger) / 255.0f};
    if (SticksMoved(padAxes, axes)) {
        lastDevice = InputDevice::Pad;
    }
    padAxes = axes;
    Broadcast([&axes](GameObject* object) { object->EventGamepadAxes(axes); });

    for (size_t index = 0; index < kPadButtonBits.size(); ++index) {
        const uint32_t bit = kPadButtonBits[index];
        const bool down = (state.buttons & bit) != 0;
        if (down == padButtonTable[index]) {
            continue;
        }
        if (down) {
            lastDevice = InputDevice::Pad;
            Broadcast([bit](GameObject* object) { object->EventGamepadButtonDown(bit); });
        } else {
            Broadcast([bit](GameObject* object) { object->EventGamepadButtonUp(bit); });
        }
        padButtonTable[index] = down;
    }
}

void NoteKeyPressed(int32_t virtualKey) {
    if (virtualKey < 1 || virtualKey > vk::Last) {
        return;
    }
    latchedPresses[virtualKey] = true;
    if (const int32_t neutral = vk::SideNeutral(virtualKey)) {
        latchedPresses[neutral] = true;
    }
}

void ForgetLatchedPresses() {
    latchedPresses.fill(false);
    padAxes = {};
}

void ResetInputState() {
    keyTable.fill(false);
    mouseButtonTable.fill(false);
    padButtonTable.fill(false);
    latchedPresses.fill(false);
    takenCursor = {};
    padConnected = false;
    lastDevice = InputDevice::Mouse;
    padAxes = {};
}
