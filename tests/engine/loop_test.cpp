#include "engine/support/EngineTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

using LoopTest = EngineTest;

// Records when each pass drew, by the host clock, and the ticks run so far.
class FrameClock : public Recorder {
public:
    FrameClock(std::vector<std::string>& log, Host& host, const Window& window, std::vector<int64_t>& starts,
               std::vector<int64_t>& ticks)
        : Recorder(log, "clock") {
        onDraw = [&host, &window, &starts, &ticks] {
            starts.push_back(host.NowNanoseconds());
            ticks.push_back(static_cast<int64_t>(window.ticksRun));
        };
    }
};

std::vector<int64_t> Gaps(const std::vector<int64_t>& values) {
    std::vector<int64_t> gaps;
    for (size_t i = 1; i < values.size(); ++i) {
        gaps.push_back(values[i] - values[i - 1]);
    }
    return gaps;
}

TEST_F(LoopTest, EveryPendingEventIsTakenBeforeTheNextFrame) {
    auto* a = new Recorder(log, "a");
    host.Wheel(120);
    host.Focus(false);
    host.Wheel(-360);
    a->onTick = [this] { host.PostQuit(); };
    host.onPresent = [this] {
        if (host.presentCount == 1) {
            host.Wheel(240);
        }
    };
    RunMessageLoop();
    EXPECT_THAT(log, ElementsAre("a:Wheel 1", "a:Wheel -3", "a:BeginPlay", "a:Draw", "a:Wheel 2",
                                 "a:Tick 0.016667", "a:Draw"));
    EXPECT_FALSE(window.hasFocus);
}

TEST_F(LoopTest, QuitPostedDuringAFrameLetsThatFrameFinish) {
    auto* a = new Recorder(log, "a");
    new Recorder(log, "b");
    RunFrames(1);
    log.clear();
    a->onTick = [this] { host.PostQuit(); };
    RunMessageLoop();
    EXPECT_THAT(log, ElementsAre("a:Tick 0.016667", "b:Tick 0.016667", "a:Draw", "b:Draw"));
    EXPECT_EQ(host.deviceCalls.back(), "Present");
}

struct PacingCase {
    const char* name;
    int64_t frameTime; // how long each pass takes
    int64_t wakeDelay; // how late the wait returns
    std::vector<int64_t> expectedGaps;
    std::vector<int64_t> expectedTicks; // per pass; the first pass runs one
};

class LoopPacingTest : public EngineTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(LoopPacingTest, PassesStartOnASixtiethOfASecondScheduleAndSlowOnesCatchUpInTicks) {
    const PacingCase& c = GetParam();
    std::vector<int64_t> starts;
    std::vector<int64_t> ticks{0};
    new FrameClock(log, host, window, starts, ticks);
    host.frameStep = c.frameTime;
    host.wakeDelay = c.wakeDelay;
    host.onPresent = [this, &c] {
        if (host.presentCount == c.expectedGaps.size() + 1) {
            host.PostQuit();
        }
    };
    RunMessageLoop();
    EXPECT_EQ(Gaps(starts), c.expectedGaps) << c.name;
    EXPECT_EQ(Gaps(ticks), c.expectedTicks) << c.name;
}

constexpr int64_t P = kFramePeriodNanoseconds;
constexpr int64_t ms = 1'000'000;

INSTANTIATE_TEST_SUITE_P(
    Displays, LoopPacingTest,
    ::testing::Values(
        // A display without vsync presents at once: the loop waits out the rest of the period.
        PacingCase{"instant present", 0, 0, {P, P, P, P}, {1, 1, 1, 1, 1}},
        // A 60 Hz display that blocks for the whole period: no extra wait.
        PacingCase{"vsync 60 Hz", P, 0, {P, P, P, P}, {1, 1, 1, 1, 1}},
        // Waking late keeps the schedule (only the first wait after the first pass shows the delay),
        // so the rate holds at 60, one tick a pass.
        PacingCase{"late wake-ups", 0, 3 * ms, {P + 3 * ms, P, P, P}, {1, 1, 1, 1, 1}},
        // Passes slower than a period run back to back, never in a hurried burst afterwards; the
        // ticks they owe run two at a time, so the game keeps up with the clock.
        PacingCase{"slow frames", 25 * ms, 0, {25 * ms, 25 * ms, 25 * ms, 25 * ms}, {1, 2, 1, 2, 1}},
        // A wait that overshoots by more than half a period restarts the schedule.
        PacingCase{"very late wake-ups",
                   0,
                   10 * ms,
                   {P + 10 * ms, P + 10 * ms, P + 10 * ms, P + 10 * ms},
                   {1, 2, 1, 2, 1}}));

TEST_F(LoopTest, TheFirstPassRunsAtOnce) {
    host.Advance(5 * ms);
    std::vector<int64_t> starts;
    std::vector<int64_t> ticks;
    new FrameClock(log, host, window, starts, ticks);
    host.onPresent = [this] { host.PostQuit(); };
    RunMessageLoop();
    EXPECT_EQ(host.presentCount, 1u);
    EXPECT_THAT(log, ElementsAre("clock:BeginPlay", "clock:Draw"));
    EXPECT_THAT(starts, ElementsAre(5 * ms));
}

} // namespace
