#pragma once
#include <cstdint>

// Where the frames' time goes, summed until the frame-rate report reads and clears it: the whole
// frame up to the present, the part of it spent submitting effect draws, and the present itself
// (where a software renderer rasterises).
struct FrameTiming {
    int64_t frameNanoseconds = 0;
    int64_t drawNanoseconds = 0;
    int64_t presentNanoseconds = 0;
};

FrameTiming& CurrentFrameTiming();

// A monotonic clock shared by the timing and the start-up report.
int64_t SteadyNanoseconds();

// Adds the time until it goes out of scope to the draw time; nested timers count once.
class ScopedDrawTimer {
public:
    ScopedDrawTimer();
    ~ScopedDrawTimer();
    ScopedDrawTimer(const ScopedDrawTimer&) = delete;
    ScopedDrawTimer& operator=(const ScopedDrawTimer&) = delete;

private:
    int64_t start = 0;
    bool outermost = false;
};
