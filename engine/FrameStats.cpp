#include "engine/FrameStats.h"

#include "platform/Debug.h"

void FrameStats::FrameStarted(int64_t nanoseconds) {
    if (periodStart < 0) {
        periodStart = nanoseconds;
        return;
    }
    ++frames;
    const int64_t elapsed = nanoseconds - periodStart;
    if (elapsed >= 1'000'000'000) {
        const double seconds = static_cast<double>(elapsed) * 1e-9;
        DebugPrint("[ Frame ] {} frames in {:.6f} s: {:.3f} fps\n", frames, seconds, frames / seconds);
        periodStart = nanoseconds;
        frames = 0;
    }
}
