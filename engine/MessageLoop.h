#pragma once
#include <cstdint>
#include <functional>

struct HostEvent;
class FrameStats;

// The game advances in ticks of a 60th of a second, so passes of the loop start on a schedule of one
// per period, however fast the display presents: on a machine that keeps up, every pass runs one
// tick and draws one frame. A pass that starts up to the slack late keeps the schedule (the next one
// then comes up to the slack sooner, making up the lost time); a later one restarts it, and the
// ticks it owes are run by the next passes, several at a time.
constexpr int64_t kFramePeriodNanoseconds = 16'666'667;
constexpr int64_t kFrameScheduleSlackNanoseconds = kFramePeriodNanoseconds / 2;

// Wheel notches of a wheel delta (120 per notch), truncated toward zero.
int32_t WheelNotches(int32_t delta);

// The window's reaction to one event: focus, wheel (to every live object), key presses for the input
// latch and the key listener, a new client size refitted into the game viewport.
void HandleHostEvent(const HostEvent& event);

// Told whenever the window gains (true) or loses (false) the focus: the game mode silences its sound
// meanwhile. One listener; an empty one stops the calls.
void SetFocusListener(std::function<void(bool hasFocus)> listener);

// Told of every key press the window receives (virtual-key code), whether or not the game takes input
// at the moment: keys that work everywhere, such as the screenshot key. One listener; empty stops it.
void SetKeyPressListener(std::function<void(int32_t virtualKey)> listener);

// Takes every pending event before each pass and runs Window::Frame (ticks, then one drawn frame) at
// most once per period, until the quit event. Reports the frame rate to stats when given.
void RunMessageLoop(FrameStats* stats = nullptr);
