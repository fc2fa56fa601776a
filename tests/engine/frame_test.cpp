#include "engine/support/EngineTest.h"

#include "engine/EngineState.h"
#include "platform/VirtualKey.h"

#include <algorithm>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using FrameTest = EngineTest;

constexpr int32_t kKeyT = 84;
constexpr int64_t kMs = 1'000'000;

TEST_F(FrameTest, InputThenTickThenOneDrawBetweenClearAndPresent) {

    new Recorder(log, "a");
    RunFrames(1);
    host.deviceCalls.clear();
    log.clear();

    host.Press(kKeyT);
    RunFrames(1);
    EXPECT_THAT(host.deviceCalls, ElementsAre("Clear", "BeginScene", "EndScene", "Present"));
    EXPECT_THAT(log, ElementsAre("a:KeyDown 84", "a:Tick 0.016667", "a:Draw"));
    EXPECT_FLOAT_EQ(window.lastDeltaSeconds, 1.0f / 60.0f);
}

TEST_F(FrameTest, FirstPassBeginsPlayAndObjectsMadeInATickBeginInIt) {

    auto* a = new Recorder(log, "a");
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a:BeginPlay", "a:Draw"));
    EXPECT_EQ(window.lastDeltaSeconds, 0.0f); // no object has ticked yet

    log.clear();
    a->onDraw = [this] { new Recorder(log, "fromDraw"); };
    a->onTick = [this] { new Recorder(log, "fromTick"); };
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a:Tick 0.016667", "fromTick:BeginPlay", "a:Draw", "fromTick:Draw"));

    // What the draw made begins play in the next pass's tick.
    a->onDraw = nullptr;
    a->onTick = nullptr;
    log.clear();
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a:Tick 0.016667", "fromTick:Tick 0.016667", "fromDraw:BeginPlay", "a:Draw",
                                 "fromTick:Draw", "fromDraw:Draw"));
}

TEST_F(FrameTest, FailedSceneBeginSkipsOnlyThePicture) {

    new Recorder(log, "a");
    RunFrames(1);
    log.clear();
    host.deviceCalls.clear();

    host.beginSceneSucceeds = false;
    host.Press(kKeyT);
    EXPECT_FALSE(window.Frame());
    EXPECT_THAT(host.deviceCalls, ElementsAre("Clear", "BeginScene", "Present"));
    EXPECT_THAT(log, ElementsAre("a:KeyDown 84", "a:Tick 0.016667"));

    log.clear();
    host.beginSceneSucceeds = true;
    EXPECT_TRUE(window.Frame());
    EXPECT_THAT(log, ElementsAre("a:Tick 0.016667", "a:Draw"));
}

TEST_F(FrameTest, ObjectMayDestroyItselfWhenItBeginsPlay) {

    auto* a = new Recorder(log, "a");
    new Recorder(log, "b");
    a->onBeginPlay = [a] { GameObject::Destroy(a); };
    RunFrames(2);
    // b moved into a's place during the walk and was skipped once.
    EXPECT_THAT(log, ElementsAre("a:BeginPlay", "a:~", "b:BeginPlay", "b:Draw"));
}

struct PollingCase {
    bool hasFocus;
    bool allowed;
    bool polled;
};

class FramePollingTest : public EngineTest, public ::testing::WithParamInterface<PollingCase> {};

TEST_P(FramePollingTest, InputNeedsFocusAndPermissionWhileWheelAndTicksGoOn) {
    const PollingCase& c = GetParam();

    new Recorder(log, "a");
    RunFrames(1);
    log.clear();

    window.hasFocus = c.hasFocus;
    Engine().inputAllowed = c.allowed;
    host.Press(kKeyT);
    host.Press(vk::LeftButton);
    host.ConnectGamepad(GamepadState{});
    host.Wheel(240);
    RunFrames(1);
    if (c.polled) {
        EXPECT_THAT(log, ElementsAre("a:Wheel 2", "a:KeyDown 84", "a:ButtonDown 0 0,0", "a:Axes 0 0 0 0 0 0",
                                     "a:Tick 0.016667", "a:Draw"));
    } else {
        EXPECT_THAT(log, ElementsAre("a:Wheel 2", "a:Tick 0.016667", "a:Draw"));
    }
    EXPECT_EQ(PadConnected(), c.polled);
}

INSTANTIATE_TEST_SUITE_P(FocusAndPermission, FramePollingTest,
                         ::testing::Values(PollingCase{true, true, true}, PollingCase{false, true, false},
                                           PollingCase{true, false, false},
                                           PollingCase{false, false, false}));

TEST_F(FrameTest, KeyReleasedWhilePollingStoppedReportsAtResume) {

    new Recorder(log, "a");
    host.Press(kKeyT);
    RunFrames(1);
    Engine().inputAllowed = false;
    host.Release(kKeyT);
    RunFrames(3);
    log.clear();
    Engine().inputAllowed = true;
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a:KeyUp 84", "a:Tick 0.016667", "a:Draw"));
}

TEST_F(FrameTest, FocusFollowsWindowEventsAndIsReportedToTheListener) {
    std::vector<bool> heard;
    SetFocusListener([&heard](bool hasFocus) { heard.push_back(hasFocus); });
    host.Focus(false);
    RunFrames(1);
    EXPECT_FALSE(window.hasFocus);
    host.Focus(true);
    RunFrames(1);
    EXPECT_TRUE(window.hasFocus);
    SetFocusListener({});
    host.Focus(false);
    RunFrames(1);
    EXPECT_THAT(heard, ElementsAre(false, true));
}

// How long each pass's present took, and how many ticks each pass then ran (the first pass always
// runs one, in which everything begins play).
struct PassCase {
    const char* name;
    std::vector<int64_t> presentTimes;
    std::vector<uint64_t> ticksPerPass;
};

class TicksPerPassTest : public EngineTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TicksPerPassTest, TheMeasuredTimeIsRunInTicksOfASixtiethAndEveryPassDrawsOnce) {
    const PassCase& c = GetParam();
    new Recorder(log, "a");
    std::vector<uint64_t> ticks;
    for (int64_t presentTime : c.presentTimes) {
        const uint64_t before = window.ticksRun;
        log.clear();
        host.frameStep = presentTime;
        RunFrames(1);
        ticks.push_back(window.ticksRun - before);
        EXPECT_EQ(std::count(log.begin(), log.end(), "a:Draw"), 1) << c.name;
    }
    EXPECT_EQ(ticks, c.ticksPerPass) << c.name;
    EXPECT_EQ(window.lastDeltaSeconds, 1.0f / 60.0f) << "every tick is a 60th of a second";
}

constexpr int64_t P = 16'666'667;

INSTANTIATE_TEST_SUITE_P(
    DrawnRates, TicksPerPassTest,
    ::testing::Values(
        PassCase{"60 per second", {P, P, P, P, P}, {1, 1, 1, 1, 1}},
        PassCase{"20 per second", {50 * kMs, 50 * kMs, 50 * kMs, 50 * kMs}, {1, 3, 3, 3}},
        // Up to 8 ticks a pass; the rest of a seventh of a second is dropped: the game slows down.
        PassCase{"7 per second", {142'857'143, 142'857'143, 142'857'143}, {1, 8, 8}},
        // A display twice as fast as the ticks: every other pass draws without a tick.
        PassCase{"120 per second", {P / 2, P / 2, P / 2, P / 2, P / 2}, {1, 0, 1, 0, 1}},
        // Passes of uneven length still come to one tick per 60th of a second.
        PassCase{"25 ms each", {25 * kMs, 25 * kMs, 25 * kMs, 25 * kMs, 25 * kMs}, {1, 2, 1, 2, 1}},
        // A long stall runs 8 ticks at once, then the game goes on at one tick a pass.
        PassCase{"a stall of a second", {1000 * kMs, P, P, P}, {1, 8, 1, 1}}));

TEST_F(FrameTest, InputIsPolledOncePerPassAndEveryTickOfItSeesTheSameCursor) {
    auto* a = new Recorder(log, "a");
    RunFrames(1);
    host.frameStep = 50 * kMs;
    RunFrames(1); // the next pass runs three ticks
    log.clear();

    std::vector<int32_t> cursorXs;
    a->onTick = [this, &cursorXs] {
        cursorXs.push_back(CursorPosition().x);
        // The pointer goes on moving while the pass runs.
        host.MoveCursor(CursorPosition().x + 10, 0);
    };
    host.MoveCursor(100, 0);
    host.Press(vk::LeftButton);
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a:ButtonDown 0 100,0", "a:Tick 0.016667", "a:Tick 0.016667",
                                 "a:Tick 0.016667", "a:Draw"));
    EXPECT_THAT(cursorXs, ElementsAre(100, 100, 100));
}

TEST_F(FrameTest, APressInAPassWithoutATickIsLatchedForTheNextTick) {
    new Recorder(log, "a");
    host.frameStep = P / 2;
    RunFrames(1); // one tick; the next pass has none due
    log.clear();

    host.Tap(kKeyT);
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a:Draw"));
    log.clear();
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a:KeyDown 84", "a:Tick 0.016667", "a:Draw"));
}

} // namespace
