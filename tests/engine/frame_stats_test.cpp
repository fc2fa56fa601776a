/*
 * Feeds made-up frame times to the frame statistics and checks the text they log, then checks the
 * scoped draw timer against the real clock. Both tests work on the global frame timing, and the
 * first also on the engine's input flag, so each puts back what it changed where a later test
 * could notice. The report needs one more frame start than the frames it covers.
 */
#include "engine/EngineState.h"
#include "engine/FrameStats.h"
#include "engine/FrameTiming.h"
#include "engine/Window.h"
#include "support/DebugRecorder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int64_t kMillisecond = 1'000'000;

// Sixty frames of a second, each 10 ms of work of which 4 ms submit draws, then a 2 ms present;
// the menu takes input from the fifth frame.
TEST(FrameStatsReport, SplitsTheFrameTimeAndNotesTheStartUp) {
    FrameStats stats(SteadyNanoseconds());
    Engine().inputAllowed = false;
    DebugRecorder debugLog;
    for (int frame = 1; frame <= 61; ++frame) {
        Engine().inputAllowed = frame >= 5;
        // The 61st start falls at exactly 1 s and closes the sixty frames before it. The cast
        // comes first because 3 * 1'000'000'000 already overflows a 32-bit int.
        stats.FrameStarted(int64_t(frame - 1) * 1'000'000'000 / 60);
        FrameTiming& timing = CurrentFrameTiming();
        timing.frameNanoseconds += 10 * kMillisecond;
        timing.drawNanoseconds += 4 * kMillisecond;
        timing.presentNanoseconds += 2 * kMillisecond;
    }
    const std::string output = debugLog.Text();
    Engine().inputAllowed = false;

    EXPECT_NE(output.find("[ Start ] first frame presented"), std::string::npos) << output;
    EXPECT_NE(output.find("ms after start, frame 5\n"), std::string::npos) << output;
    // Tick time is the frame's work less its draws, 10 - 4 = 6 ms; the present is counted apart.
    EXPECT_NE(
        output.find("[ Frame ] 60 frames in 1.000000 s: 60.000 fps; per frame: tick 6.00 ms, draw 4.00 ms, "
                    "present 2.00 ms\n"),
        std::string::npos)
        << output;
    EXPECT_EQ(output.find("[ Start ]", output.find("frame 5")), std::string::npos) << "each start line once";
}

TEST(FrameStatsReport, NestedDrawTimersCountOnce) {
    CurrentFrameTiming() = {};
    const int64_t before = SteadyNanoseconds();
    {
        const ScopedDrawTimer outer;
        const int64_t start = SteadyNanoseconds();
        {
            const ScopedDrawTimer inner;
            while (SteadyNanoseconds() - start < 2 * kMillisecond) {
            }
        }
    }
    // Taken outside both timers, so it bounds a single count; adding the inner span again would
    // give about 4 ms against little more than 2.
    const int64_t elapsed = SteadyNanoseconds() - before;
    const int64_t counted = CurrentFrameTiming().drawNanoseconds;
    EXPECT_GE(counted, 2 * kMillisecond);
    EXPECT_LE(counted, elapsed) << "the inner timer's time is not added a second time";
    CurrentFrameTiming() = {};
}

} // namespace
