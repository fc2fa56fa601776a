/*
 * Counts frame starts and about once a second turns the timing sums in the engine state into a
 * printed line and a shorter stored one. FrameStarted drives everything: it first reports the
 * start-up moments, then opens, extends or closes the measuring period. Closing a period reads the
 * sums, clears them and starts the next period at the same instant, so no time falls between two
 * periods.
 */
#include "engine/FrameStats.h"

#include "base/Debug.h"
#include "engine/EngineState.h"
#include "engine/FrameTiming.h"

#include <fmt/format.h>

namespace {

std::string& FrameSummary() {
    return Engine().frameSummary;
}

} // namespace

const std::string& LatestFrameSummary() {
    return FrameSummary();
}

FrameStats::FrameStats(int64_t programStart) : programStart(programStart) {}

void FrameStats::ReportStart() {
    const double sinceStart = double(SteadyNanoseconds() - programStart) * 1e-6;
    // A frame has been presented once the next one starts.
    if (!firstFrameReported && framesStarted >= 2) {
        DebugPrint("[ Start ] first frame presented {:.1f} ms after start\n", sinceStart);
        firstFrameReported = true;
    }
    if (!inputReported && Engine().inputAllowed) {
        DebugPrint("[ Start ] input allowed {:.1f} ms after start, frame {}\n", sinceStart, framesStarted);
        inputReported = true;
    }
}

void FrameStats::FrameStarted(int64_t nanoseconds) {
    ++framesStarted;
    ReportStart();
    FrameTiming& timing = CurrentFrameTiming();
    // A negative start means no period is open yet. The first call only opens one and clears what
    // start-up added to the sums, so frames counts intervals between starts rather than starts.
    if (periodStart < 0) {
        periodStart = nanoseconds;
        timing = {};
        return;
    }
    ++frames;
    const int64_t elapsed = nanoseconds - periodStart;
    // Checked only at frame starts, so a period is a whole number of frames: 60 frames of
    // 16,666,667 ns make 1,000,000,020 ns and close it.
    if (elapsed >= 1'000'000'000) {
        const double seconds = static_cast<double>(elapsed) * 1e-9;
        // frames was just incremented, so it is at least 1. With 60 frames, 300,000,000 ns of draw
        // time comes out as 5 ms per frame.
        const double perFrame = 1e-6 / frames; // nanoseconds summed over the period → ms per frame
        const double tick = double(timing.frameNanoseconds - timing.drawNanoseconds) * perFrame;
        const double draw = double(timing.drawNanoseconds) * perFrame;
        DebugPrint("[ Frame ] {} frames in {:.6f} s: {:.3f} fps; per frame: tick {:.2f} ms, draw {:.2f} ms, "
                   "present {:.2f} ms\n",
                   frames, seconds, frames / seconds, tick, draw,
                   double(timing.presentNanoseconds) * perFrame);
        FrameSummary() =
            fmt::format("{:.1f} fps  tick {:.2f} ms  draw {:.2f} ms", frames / seconds, tick, draw);
        periodStart = nanoseconds;
        frames = 0;
        timing = {};
    }
}
