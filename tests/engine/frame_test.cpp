#include "engine/support/EngineTest.h"

#include "platform/VirtualKey.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using FrameTest = EngineTest;

constexpr int32_t kKeyT = 84;

TEST_F(FrameTest, DrawThenInputThenTickBetweenClearAndPresent) {

    new Recorder(log, "a");
    RunFrames(1);
    host.deviceCalls.clear();
    log.clear();

    host.Press(kKeyT);
    RunFrames(1);
    EXPECT_THAT(host.deviceCalls, ElementsAre("Clear", "BeginScene", "EndScene", "Present"));
    EXPECT_THAT(log, ElementsAre("a:Draw", "a:KeyDown 84", "a:Tick 0.016667"));
    EXPECT_FLOAT_EQ(window.lastDeltaSeconds, 1.0f / 60.0f);
}

TEST_F(FrameTest, FirstVisitOnlyBeginsPlayAndNewObjectsBeginInTheirFrame) {

    auto* a = new Recorder(log, "a");
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a:BeginPlay"));
    EXPECT_EQ(window.lastDeltaSeconds, 0.0f); // the first step, measured from zero, reaches nobody

    log.clear();
    a->onDraw = [this] { new Recorder(log, "fromDraw"); };
    a->onTick = [this] { new Recorder(log, "fromTick"); };
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a:Draw", "a:Tick 0.016667", "fromDraw:BeginPlay", "fromTick:BeginPlay"));
}

TEST_F(FrameTest, FailedSceneBeginSkipsTheFrameAndTheNextStepCoversIt) {

    new Recorder(log, "a");
    RunFrames(1);
    log.clear();
    host.deviceCalls.clear();

    host.beginSceneSucceeds = false;
    host.Press(kKeyT);
    EXPECT_FALSE(window.Frame());
    EXPECT_THAT(host.deviceCalls, ElementsAre("Clear", "BeginScene", "Present"));
    EXPECT_THAT(log, IsEmpty());

    host.beginSceneSucceeds = true;
    EXPECT_TRUE(window.Frame());
    EXPECT_THAT(log, ElementsAre("a:Draw", "a:KeyDown 84", "a:Tick 0.033333"));
}

TEST_F(FrameTest, ObjectMayDestroyItselfWhenItBeginsPlay) {

    auto* a = new Recorder(log, "a");
    new Recorder(log, "b");
    a->onBeginPlay = [a] { GameObject::Destroy(a); };
    RunFrames(2);
    // b moved into a's place during the walk and was skipped once.
    EXPECT_THAT(log, ElementsAre("a:BeginPlay", "a:~", "b:BeginPlay"));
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
    inputAllowed = c.allowed;
    host.Press(kKeyT);
    host.Press(vk::LeftButton);
    host.ConnectGamepad(GamepadState{});
    host.Wheel(240);
    RunFrames(1);
    if (c.polled) {
        EXPECT_THAT(log, ElementsAre("a:Wheel 2", "a:Draw", "a:KeyDown 84", "a:ButtonDown 0 0,0",
                                     "a:Axes 0 0 0 0 0 0", "a:Tick 0.016667"));
    } else {
        EXPECT_THAT(log, ElementsAre("a:Wheel 2", "a:Draw", "a:Tick 0.016667"));
    }
    EXPECT_EQ(padConnected, c.polled);
}

INSTANTIATE_TEST_SUITE_P(FocusAndPermission, FramePollingTest,
                         ::testing::Values(PollingCase{true, true, true}, PollingCase{false, true, false},
                                           PollingCase{true, false, false},
                                           PollingCase{false, false, false}));

TEST_F(FrameTest, KeyReleasedWhilePollingStoppedReportsAtResume) {

    new Recorder(log, "a");
    host.Press(kKeyT);
    RunFrames(1);
    inputAllowed = false;
    host.Release(kKeyT);
    RunFrames(3);
    log.clear();
    inputAllowed = true;
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a:Draw", "a:KeyUp 84", "a:Tick 0.016667"));
}

TEST_F(FrameTest, FocusFollowsWindowEvents) {
    host.Focus(false);
    RunFrames(1);
    EXPECT_FALSE(window.hasFocus);
    host.Focus(true);
    RunFrames(1);
    EXPECT_TRUE(window.hasFocus);
}

} // namespace
