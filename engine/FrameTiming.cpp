#include "engine/FrameTiming.h"

#include <chrono>

namespace {

FrameTiming timing;
int drawDepth = 0;

} // namespace

FrameTiming& CurrentFrameTiming() {
    return timing;
}

int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ScopedDrawTimer::ScopedDrawTimer() : outermost(drawDepth++ == 0) {
    if (outermost) {
        start = SteadyNanoseconds();
    }
}

ScopedDrawTimer::~ScopedDrawTimer() {
    --drawDepth;
    if (outermost) {
        timing.drawNanoseconds += SteadyNanoseconds() - start;
    }
}
