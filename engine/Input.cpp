/*
 * Turns polled device state into events: each poll compares what the host reports with what the
 * last poll stored, and broadcasts the differences to the objects that accept input. Presses noted
 * between polls are latched, read as down by the next keyboard and mouse poll, then cleared. The
 * cursor has to be taken before that poll, because button events carry the stored position. Along
 * the way the code records which device was used last.
 */
#include "engine/Input.h"

#include "engine/EngineState.h"
#include "engine/GameObject.h"
#include "engine/Window.h"
#include "platform/Host.h"
#include "platform/PadButton.h"
#include "platform/VirtualKey.h"

#include <algorithm>
#include <array>

namespace {

// The left, right and middle mouse buttons have codes below this and go through their own loop,
// which sends mouse events instead of key events.
constexpr int32_t kFirstPolledKey = 5;
// The index here is the button number that MouseButtonEvent carries, so the order matters.
constexpr std::array<int32_t, kPolledMouseButtons> kMouseButtonKeys = {vk::LeftButton, vk::RightButton,
                                                                       vk::MiddleButton};
// In delivery order.
constexpr std::array<uint32_t, kPolledPadButtons> kPadButtonBits = {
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

InputState& State() {
    return Engine().input;
}

// Mouse X buttons come in as keys; modifiers alone say nothing about who plays.
InputDevice DeviceOfKey(int32_t code) {
    if (code == vk::XButton1 || code == vk::XButton2) {
        return InputDevice::Mouse;
    }
    const bool modifier = (code >= vk::Shift && code <= vk::Alt) || vk::SideNeutral(code) != 0;
    return modifier ? State().lastDevice : InputDevice::Keyboard;
}

bool SticksMoved(const GamepadAxes& before, const GamepadAxes& now) {
    // Arriving at exactly 0 is no move, so a stick springing back to centre does not claim the
    // player: 0.5 to 0.6 counts, 0.5 to 0 does not.
    const auto moved = [](float a, float b) { return b != 0.0f && a != b; };
    return moved(before.leftX, now.leftX) || moved(before.leftY, now.leftY) ||
           moved(before.rightX, now.rightX) || moved(before.rightY, now.rightY);
}

bool ReadKey(Host& host, int32_t code) {
    return State().latchedPresses[code] || host.IsKeyDown(code);
}

// The filter is asked just before each delivery, so a handler that turns off input on a later
// object keeps this event from it. An object created by a handler joins the end of the registry
// and can receive the same event.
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
    if (cursor.x != State().takenCursor.x || cursor.y != State().takenCursor.y) {
        State().lastDevice = InputDevice::Mouse;
    }
    State().takenCursor = cursor;
}

bool PadConnected() {
    return State().padConnected;
}

InputDevice LastInputDevice() {
    return State().lastDevice;
}

void UseInputDevice(InputDevice device) {
    State().lastDevice = device;
}

bool KeyHeld(int32_t virtualKey) {
    return virtualKey >= 0 && virtualKey <= vk::Last && State().keys[virtualKey];
}

const GamepadAxes& PadAxes() {
    return State().padAxes;
}

ClientPoint CursorPosition() {
    return State().takenCursor;
}

void PollKeyboardAndMouse() {
    Host& host = GetHost();
    // Read once before the loop, so all events of this poll agree on the modifiers, including one
    // tapped since the last poll.
    const bool shift = ReadKey(host, vk::Shift);
    const bool ctrl = ReadKey(host, vk::Control);

    for (int32_t code = kFirstPolledKey; code <= vk::Last; ++code) {
        const bool down = ReadKey(host, code);
        // No change means no event, so a held key does not repeat.
        if (down == State().keys[code]) {
            continue;
        }
        const KeyEvent event{code, shift, ctrl};
        if (down) {
            State().lastDevice = DeviceOfKey(code);
            Broadcast([event](GameObject* object) { object->EventKeyDown(event); });
        } else {
            Broadcast([event](GameObject* object) { object->EventKeyUp(event); });
        }
        // Stored after the broadcast: a handler that asks KeyHeld about this key still gets the
        // state before the change.
        State().keys[code] = down;
    }

    const ClientPoint cursor = CursorPosition();
    // Relative to the viewport's corner, so over a bar at the left or top the value is negative.
    const int32_t x = cursor.x - Window::Instance->viewportX;
    const int32_t y = cursor.y - Window::Instance->viewportY;
    for (size_t button = 0; button < kMouseButtonKeys.size(); ++button) {
        const bool down = ReadKey(host, kMouseButtonKeys[button]);
        if (down == State().mouseButtons[button]) {
            continue;
        }
        // One event object is passed by reference to each receiver in turn, so a change made by
        // one is seen by those after it.
        MouseButtonEvent event{static_cast<int32_t>(button), x, y, shift, ctrl};
        if (down) {
            State().lastDevice = InputDevice::Mouse;
            Broadcast([&event](GameObject* object) { object->EventMouseButtonDown(event); });
        } else {
            Broadcast([&event](GameObject* object) { object->EventMouseButtonUp(event); });
        }
        State().mouseButtons[button] = down;
    }
    // Cleared only here because the mouse loop reads the latches too. A tap between polls thus
    // gives a down event now and an up event at the next poll that finds the key released.
    State().latchedPresses.fill(false);
}

float StickAxis(int16_t raw, int32_t deadZone) {
    // With a dead zone of 7848, raw 7848 reads 0 and 7849 reads about 0.24, as the range is not
    // stretched. The clamp is for -32768, which would otherwise fall just below -1.
    if (raw >= -deadZone && raw <= deadZone) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

void PollGamepad() {
    GamepadState state;
    if (GetHost().GetGamepadState(state) != kGamepadOk) {
        // A failed read sends no events; the stored button states stay for the next successful
        // poll to compare with.
        State().padConnected = false;
        State().padAxes = {};
        return;
    }
    State().padConnected = true;

    GamepadAxes axes{
        StickAxis(state.thumbLX, kLeftStickDeadZone),   StickAxis(state.thumbLY, kLeftStickDeadZone),
        StickAxis(state.thumbRX, kRightStickDeadZone),  StickAxis(state.thumbRY, kRightStickDeadZone),
        static_cast<float>(state.leftTrigger) / 255.0f, static_cast<float>(state.rightTrigger) / 255.0f};
    // Has to run before padAxes is overwritten. Only the sticks are compared, so a trigger does
    // not change the last device.
    if (SticksMoved(State().padAxes, axes)) {
        State().lastDevice = InputDevice::Pad;
    }
    State().padAxes = axes;
    Broadcast([&axes](GameObject* object) { object->EventGamepadAxes(axes); });

    for (size_t index = 0; index < kPadButtonBits.size(); ++index) {
        const uint32_t bit = kPadButtonBits[index];
        const bool down = (state.buttons & bit) != 0;
        if (down == State().padButtons[index]) {
            continue;
        }
        if (down) {
            State().lastDevice = InputDevice::Pad;
            Broadcast([bit](GameObject* object) { object->EventGamepadButtonDown(bit); });
        } else {
            Broadcast([bit](GameObject* object) { object->EventGamepadButtonUp(bit); });
        }
        State().padButtons[index] = down;
    }
}

void NoteKeyPressed(int32_t virtualKey) {
    // The code indexes the latch array, so anything outside it is ignored.
    if (virtualKey < 1 || virtualKey > vk::Last) {
        return;
    }
    State().latchedPresses[virtualKey] = true;
    // A left or right modifier also latches its neutral code, which is the one the poll reads for
    // shift and ctrl.
    if (const int32_t neutral = vk::SideNeutral(virtualKey)) {
        State().latchedPresses[neutral] = true;
    }
}

void ForgetLatchedPresses() {
    // The stored key states stay untouched, so a key released while polling was off still gets its
    // up event at the next poll.
    State().latchedPresses.fill(false);
    State().padAxes = {};
}
