#pragma once
#include "engine/GameObject.h"
#include "platform/Host.h"
#include "platform/VirtualKey.h"

#include <array>
#include <cstdint>

// Keyboard, mouse buttons and pad 0 are polled once per pass of the main loop, before its first
// tick; state changes become events broadcast to every object that accepts input, in registry order.

// Takes the cursor position for the ticks of this pass.
void TakeCursorPosition();
// The cursor in client pixels as the pass took it: every tick of a pass sees the same position.
ClientPoint CursorPosition();

// Keys 5..226 in ascending order, then the left, right and middle mouse buttons.
void PollKeyboardAndMouse();
// Pad 0: the axes every poll, then button edges in the order A B X Y Start Back LB RB LS RS up down right
// left.
void PollGamepad();

// The last pad poll found pad 0 connected.
bool PadConnected();

// The device the player used last: the mouse (moved, a button, the wheel), the keyboard (a key
// went down) or the pad (a button went down or a stick moved out of its dead zone). The menus
// follow the pointer for the mouse and a key focus for the others.
enum class InputDevice : uint8_t { Mouse, Keyboard, Pad };

constexpr size_t kPolledMouseButtons = 3;
constexpr size_t kPolledPadButtons = 14;

// What the polls have seen, kept in the engine state: the state of every key and button at the last
// poll, presses latched since, the cursor the pass took and the pad.
struct InputState {
    std::array<bool, vk::Last + 1> keys{};
    std::array<bool, kPolledMouseButtons> mouseButtons{};
    std::array<bool, kPolledPadButtons> padButtons{};
    std::array<bool, vk::Last + 1> latchedPresses{};
    ClientPoint takenCursor;
    InputDevice lastDevice = InputDevice::Mouse;
    GamepadAxes padAxes;
    bool padConnected = false;
};
InputDevice LastInputDevice();
void UseInputDevice(InputDevice device);

// The key or mouse button (virtual-key code) was down at the last poll.
bool KeyHeld(int32_t virtualKey);
// The pad's axes at the last poll; all 0 while no pad is connected or input is not polled.
const GamepadAxes& PadAxes();

// A key or mouse button went down between polls (virtual-key code). The next poll reads it down even
// if it was released meanwhile, so a quick tap is never lost.
void NoteKeyPressed(int32_t virtualKey);
// Polling is not allowed this pass: presses made meanwhile produce nothing and the sticks read
// centred.
void ForgetLatchedPresses();

// Stick value after the dead zone: |raw| <= deadZone reads 0, otherwise raw / 32767 clamped to [-1, 1].
float StickAxis(int16_t raw, int32_t deadZone);
constexpr int32_t kLeftStickDeadZone = 7848;
constexpr int32_t kRightStickDeadZone = 8688;
