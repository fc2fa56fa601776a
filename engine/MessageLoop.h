#pragma once
#include <cstdint>

struct HostEvent;
class FrameStats;

// Every frame rule of the game counts frames at 60 per second, so frames start on a schedule of one
// per period, however fast the display presents. A frame that starts up to the slack late keeps the
// schedule (the next one then comes up to the slack sooner, making up the lost time); a later one
// restarts it, so a slow frame is never followed by a burst of hurried ones.
constexpr int64_t kFramePeriodNanoseconds = 16'666'667;
constexpr int64_t kFrameScheduleSlackNanoseconds = kFramePeriodNanoseconds / 2;

// Wheel notches of a wheel delta (120 per notch), truncated toward zero.
int32_t WheelNotches(int32_t delta);

// The window's reaction to one event: focus, wheel (to every live object), key presses for the input latch.
void HandleHostEvent(const HostEvent& event);

// Takes every pending event before each frame and runs Window::Frame at most once per frame period,
// until the quit event. Reports the frame rate to stats when given.
void RunMessageLoop(FrameStats* stats = nullptr);
