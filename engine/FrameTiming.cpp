/*
 * Keeps the running time sums and the draw timers' nesting depth in the engine state, measured on
 * the steady clock.
 */
#include "engine/FrameTiming.h"

#include "engine/EngineState.h"

#include <chrono>

FrameTiming& CurrentFrameTiming() {
    return Engine().frameTiming;
}

int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The depth is tested before it goes up, so only a timer that finds 0 is outermost; inner ones
// just count.
ScopedDrawTimer::ScopedDrawTimer() : outermost(Engine().drawTimerDepth++ == 0) {
    if (outermost) {
        start = SteadyNanoseconds();
    }
}

ScopedDrawTimer::~ScopedDrawTimer() {
    --Engine().drawTimerDepth;
    if (outermost) {
        CurrentFrameTiming().drawNanoseconds += SteadyNanoseconds() - start;
    }
}
