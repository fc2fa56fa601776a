#pragma once
#include <cstdint>

// The world advances in fixed ticks of a 60th of a second of game time, whatever the display does:
// every count of frames, every delay and the countdown agree, and the same inputs give the same game.
inline constexpr float kTickSeconds = 1.0f / 60.0f;
// A pass runs at most this many ticks and drops the time beyond them: below 7.5 drawn frames per
// second the game slows down instead of spending ever longer passes catching up.
inline constexpr int32_t kMaxTicksPerPass = 8;

// Turns the measured time between passes into whole ticks, keeping the remainder for later passes.
class TickClock {
public:
    // The number of ticks the pass starting at `nowNanoseconds` runs. The first pass runs one, in
    // which every object begins play. The count then starts half a tick in, so passes on a 60 Hz
    // schedule that wake a little early or late still run exactly one tick each.
    int32_t TicksDue(int64_t nowNanoseconds);

private:
    // Time is banked in nanoseconds × 60, so a tick is exactly a billion units.
    static constexpr int64_t kTickUnits = 1'000'000'000;

    bool started = false;
    int64_t previous = 0;
    int64_t banked = 0;
};
