#include "engine/support/EngineTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

using LoopTest = EngineTest;

// Records when each frame's tick pass ran, by the host clock.
class FrameClock : public Recorder {
public:
    FrameClock(std::vector<std::string>& log, Host& host, std::vector<int64_t>& starts)
        : Recorder(log, "clock") {
        onTick = [&host, &starts] { starts.push_back(host.NowNanoseconds()); };
    }
};

std::vector<int64_t> Gaps(const std::vector<int64_t>& times) {
    std::vector<int64_t> gaps;
    for (size_t i = 1; i < times.size(); ++i) {
        gaps.push_back(times[i] - times[i - 1]);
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
    EXPECT_THAT(
        log, ElementsAre("a:Wheel 1", "a:Wheel -3", "a:BeginPlay", "a:Wheel 2", "a:Draw", "a:Tick 0.016667"));
    EXPECT_FALSE(window.hasFocus);
}

TEST_F(LoopTest, QuitPostedDuringAFrameLetsThatFrameFinish) {
    auto* a = new Recorder(log, "a");
    new Recorder(log, "b");
    RunFrames(1);
    log.clear();
    a->onTick = [this] { host.PostQuit(); };
    RunMessageLoop();
    EXPECT_THAT(log, ElementsAre("a:Draw", "b:Draw", "a:Tick 0.016667", "b:Tick 0.016667"));
    EXPECT_EQ(host.deviceCalls.back(), "Present");
}

struct PacingCase {
    const char* name;
    int64_t frameTime; // how long each frame takes
    int64_t wakeDelay; // how late the wait returns
    std::vector<int64_t> expectedGaps;
};

class LoopPacingTest : public EngineTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(LoopPacingTest, FramesStartOnASixtiethOfASecondSchedule) {
    const PacingCase& c = GetParam();
    std::vector<int64_t> starts;
    new FrameClock(log, host, starts);
    host.frameStep = c.frameTime;
    host.wakeDelay = c.wakeDelay;
    host.onPresent = [this, &c] {
        if (host.presentCount == c.expectedGaps.size() + 2) {
            host.PostQuit();
        }
    };
    RunMessageLoop();
    EXPECT_EQ(Gaps(starts), c.expectedGaps) << c.name;
}

constexpr int64_t P = kFramePeriodNanoseconds;
constexpr int64_t ms = 1'000'000;

INSTANTIATE_TEST_SUITE_P(
    Displays, LoopPacingTest,
    ::testing::Values(
        // A display without vsync presents at once: the loop waits out the rest of the period.
        PacingCase{"instant present", 0, 0, {P, P, P, P}},
        // A 60 Hz display that blocks for the whole period: no extra wait.
        PacingCase{"vsync 60 Hz", P, 0, {P, P, P, P}},
        // Waking late keeps the schedule, so the rate holds at 60.
        PacingCase{"late wake-ups", 0, 3 * ms, {P, P, P, P}},
        // Frames slower than a period run back to back, never in a hurried burst afterwards.
        PacingCase{"slow frames", 25 * ms, 0, {25 * ms, 25 * ms, 25 * ms, 25 * ms}},
        // A wait that overshoots by more than half a period restarts the schedule.
        PacingCase{"very late wake-ups", 0, 10 * ms, {P + 10 * ms, P + 10 * ms, P + 10 * ms, P + 10 * ms}}));

TEST_F(LoopTest, TheFirstFrameRunsAtOnce) {
    host.Advance(5 * ms);
    std::vector<int64_t> starts;
    new FrameClock(log, host, starts);
    host.onPresent = [this] { host.PostQuit(); };
    RunMessageLoop();
    EXPECT_EQ(host.presentCount, 1u);
    EXPECT_THAT(log, ElementsAre("clock:BeginPlay"));
}

} // namespace
