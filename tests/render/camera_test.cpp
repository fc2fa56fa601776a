/*
 * Tests the camera's modes, easing, scripted moves and input by running real frames on a scripted
 * host. A test sets the camera's mode or starts a move, advances a known number of frames and
 * compares the pose with values worked out by hand. Since a frame makes one camera update, frame
 * counts are part of what is checked. The follow distances are kept per mode and reached through
 * CameraDesiredDistances, outside the camera object.
 */
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MessageLoop.h"
#include "engine/PlayState.h"
#include "engine/Window.h"
#include "engine/support/EngineTest.h"
#include "platform/Host.h"
#include "platform/ScriptedHost.h"
#include "platform/VirtualKey.h"
#include "render/Camera.h"
#include "render/support/RecordingDevice.h"
#include "world/Pibo.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int32_t kKeyT = vk::LetterA + ('T' - 'A');

// A play state, the camera as the game creates it and a ball to follow, driven frame by frame through
// the real frame loop on the scripted host.
class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The action belongs to the class and not to one camera, and the lambda holds this
        // fixture. TearDown therefore unbinds it before the fixture goes away.
        Camera::titleMoveEnded.Bind([this] { ++titleMoveEnds; });
        camera = Camera::Create();
        ball = new Pibo();
        camera->ball = ball;
        // The ball is assigned first, so the camera already has it in its first frame.
        RunFrames(1); // begin play
    }
    void PlaceBall(const Vector3& position) {
        // Row 3 of the world matrix is the translation. The local transform is then derived from
        // it, so that the two agree when the ball is next updated.
        ball->world.SetRow(3, position);
        ball->UpdateLocalFromWorld(true);
    }
    // Without gravity and actors the ball stays where it is put.
    void FollowStillBall(const Vector3& position) {
        PlaceBall(position);
        camera->mode = 2;
    }

    void TearDown() override {
        Camera::titleMoveEnded.Unbind();
        EngineTest::TearDown();
    }

    ScopedRecordingDevice gpu;
    PlayState play;
    int titleMoveEnds = 0;
    Camera* camera = nullptr;
    Pibo* ball = nullptr;
};

TEST_F(CameraTest, CreationLooksAtTheOriginFromTheInitialPose) {
    EXPECT_EQ(camera->mode, 0);
    EXPECT_EQ(camera->target, (Vector3{0, 0, 0}));
    EXPECT_EQ(camera->eye, (Vector3{-20, 6, -10}));
    // 35.355 is 50 * 0.7071: the home pose is 50 units from the origin, raised by 45 degrees.
    EXPECT_NEAR(camera->homeEye.y, 35.355f, 1e-3f);
    EXPECT_NEAR(camera->homeEye.z, -35.355f, 1e-3f);
    EXPECT_EQ(camera->view, MatrixLookAtLH({-20, 6, -10}, {0, 0, 0}, {0, 1, 0}));
}

TEST_F(CameraTest, WheelSetsTheFollowDistanceOfTheCurrentModeOnly) {
    camera->EventMouseWheel(1);
    EXPECT_EQ(CameraDesiredDistances()[1], 50.0f) << "mode 0 ignores the wheel";

    camera->mode = 1;
    // One notch is 120 and moves the camera 10 units closer, from 50 to 40.
    HandleHostEvent({HostEventType::MouseWheel, 120});
    EXPECT_EQ(CameraDesiredDistances()[1], 40.0f);
    // Five more notches would lead to -10; the distance stops at 15. Ten notches back would give
    // 115 and stop at 50.
    for (int i = 0; i < 5; ++i) {
        HandleHostEvent({HostEventType::MouseWheel, 120});
    }
    EXPECT_EQ(CameraDesiredDistances()[1], 15.0f);
    HandleHostEvent({HostEventType::MouseWheel, -120 * 10});
    EXPECT_EQ(CameraDesiredDistances()[1], 50.0f);
    // The distance of mode 2 was never touched by the wheel turned in mode 1.
    EXPECT_EQ(CameraDesiredDistances()[2], 15.0f);
}

TEST_F(CameraTest, DistanceEasesToTheDesiredOneByEightTenthsPerFrame) {
    camera->mode = 1;
    CameraDesiredDistances()[1] = 15.0f;
    ASSERT_EQ(camera->distance, 50.0f);

    RunFrames(1);
    EXPECT_FLOAT_EQ(camera->distance, 49.2f);
    // The eye is placed with the distance from before this frame's step.
    EXPECT_NEAR(camera->eye.y, std::sin(camera->pitch) * 50.0f, 1e-4f);

    // After 43 updates the distance is 50 - 43 * 0.8 = 15.6. The next full step would overshoot to
    // 14.8, so it must land on 15 exactly and stay there.
    RunFrames(42);
    EXPECT_GT(camera->distance, 15.0f);
    RunFrames(1);
    EXPECT_EQ(camera->distance, 15.0f);
    RunFrames(5);
    EXPECT_EQ(camera->distance, 15.0f);
}

TEST_F(CameraTest, TargetApproachesAlongTheLineAndStopsExactlyOnThePoint) {
    struct Case {
        Vector3 point;
        // The length divided by 0.8, rounded up: 8 / 0.8 = 10, and for (3, 0, 4) 5 / 0.8 = 6.25,
        // hence 7.
        int updatesToArrive;
    };
    for (const Case& c :
         {Case{{8, 0, 0}, 10}, Case{{0, 0, -8}, 10}, Case{{3, 0, 4}, 7}, Case{{0, 0, 0}, 0}}) {
        // Puts the target back at the origin, from which the distances of all cases are measured.
        camera->Init({0, 0, 0}, camera->initialPitch, camera->initialDistance);
        FollowStillBall(c.point);
        // A ball already at the target has no steps to watch, and the frame count below would be
        // negative.
        if (c.updatesToArrive > 0) {
            RunFrames(1);
            EXPECT_NEAR(Length(camera->target), 0.8f, 1e-5f) << "0.8 units per update along the line";
            // Together with the first frame this makes one update fewer than needed: 6 updates
            // cover 4.8 of 5 units, so the target must not be there yet.
            RunFrames(c.updatesToArrive - 2);
            EXPECT_NE(camera->target, c.point);
        }
        RunFrames(1);
        EXPECT_EQ(camera->target, c.point) << c.point.x << " " << c.point.z;
        RunFrames(3);
        EXPECT_EQ(camera->target, c.point);
    }
}

TEST_F(CameraTest, FollowedBallIsSeenFromAbove) {
    FollowStillBall({4, 2, 0});
    camera->distance = 20.0f;
    // Setting the distance and its goal alike keeps easing out of the picture. The target needs
    // only 6 of the 20 frames, being 4.47 units away.
    CameraDesiredDistances()[2] = 20.0f;
    RunFrames(20);
    EXPECT_EQ(camera->target, (Vector3{4, 2, 0}));
    EXPECT_NEAR(camera->eye.x, 4.0f, 1e-5f);
    EXPECT_NEAR(camera->eye.y, 2.0f + std::sin(camera->pitch) * 20.0f, 1e-4f);
    EXPECT_NEAR(camera->eye.z, -std::cos(camera->pitch) * 20.0f, 1e-4f);
}

TEST_F(CameraTest, TitleMoveInterpolatesFiftyOneTimesThenRaisesItsEnd) {
    const Vector3 start = camera->eye;
    camera->StartTitleMove();
    ASSERT_TRUE(camera->moveActive);

    int updates = 0;
    // The limit ends the loop if the move never finishes, so the count fails instead of the test
    // hanging.
    while (camera->moveActive && updates < 100) {
        RunFrames(1);
        ++updates;
        if (camera->moveActive) {
            EXPECT_EQ(titleMoveEnds, 0);
        }
    }
    EXPECT_EQ(updates, 52) << "51 interpolations, the end action one update later";
    EXPECT_EQ(titleMoveEnds, 1) << "the game mode hears of it once";
    EXPECT_EQ(camera->mode, 1) << "the camera follows the board once the start move is done";
    EXPECT_FALSE(camera->moveEndsTitleMove);
    // The pose of the last interpolation, just short of the end.
    EXPECT_NE(camera->eye, camera->homeEye);
    // The height changes by 35.355 - 6 = 29.355, so the eye may be at most about 0.62 below its
    // goal.
    EXPECT_NEAR(camera->eye.y, camera->homeEye.y, std::fabs(camera->homeEye.y - start.y) * 0.021f);
}

TEST_F(CameraTest, TitleMoveIsNotRestartedWhilePending) {
    camera->StartTitleMove();
    RunFrames(10);
    const float progress = camera->moveProgress;
    camera->StartTitleMove();
    // A restart would set the progress back and take the eye's present place as the start; both
    // must be as the first call left them.
    EXPECT_EQ(camera->moveProgress, progress);
    EXPECT_EQ(camera->eyeStart, (Vector3{-20, 6, -10}));
}

TEST_F(CameraTest, GoalViewInterpolatesTwentyTimesTheLastAtNinetyFivePercent) {
    const Vector3 start = camera->eye;
    const Vector3 end{5, 10, 5};
    camera->mode = 2;
    camera->StartGoalView(end, {5, 0, 5}, {0, 1, 0});
    EXPECT_EQ(camera->mode, 4);

    for (int i = 0; i < 20; ++i) {
        RunFrames(1);
        ASSERT_TRUE(camera->moveActive) << "update " << i + 1;
    }
    // The first update draws the start itself, so the twentieth is at 19 * 0.05 = 0.95. From (-20,
    // 6, -10) that gives (3.75, 9.8, 4.25).
    const Vector3 expected = start + (end - start) * 0.95f;
    EXPECT_NEAR(camera->eye.x, expected.x, 1e-4f);
    EXPECT_NEAR(camera->eye.y, expected.y, 1e-4f);
    EXPECT_NEAR(camera->eye.z, expected.z, 1e-4f);
    // The following update only closes the move. Mode 4 remains and the eye rests where it is.
    RunFrames(1);
    EXPECT_FALSE(camera->moveActive);
    EXPECT_FALSE(camera->moveEndsGoalView);
    EXPECT_EQ(camera->mode, 4);
    const Vector3 resting = camera->eye;
    RunFrames(3);
    EXPECT_EQ(camera->eye, resting);
}

TEST_F(CameraTest, PausedPhasesFreezeMovesAndTheView) {
    for (GamePhase phase : {GamePhase::PAUSED, GamePhase::PAUSE_SETTINGS}) {
        camera->Init({0, 0, 0}, camera->initialPitch, camera->initialDistance);
        // The previous pass ends in STAGE_INTRO, so the phase is set again before the move is
        // started.
        play.phase = GamePhase::TITLE;
        camera->StartTitleMove();
        RunFrames(5);
        const Matrix view = camera->view;
        const float progress = camera->moveProgress;
        play.phase = phase;
        // Unfrozen, ten frames would advance the move without finishing it, so a changed progress
        // would show.
        RunFrames(10);
        EXPECT_EQ(camera->moveProgress, progress);
        EXPECT_EQ(camera->view, view);
        // The move goes on from where it stopped, even though the phase is not the one it was
        // started in.
        play.phase = GamePhase::STAGE_INTRO;
        RunFrames(1);
        EXPECT_GT(camera->moveProgress, progress);
    }
}

// 'T' on the keyboard and Y on the pad swap following the board and the ball.
TEST_F(CameraTest, KeyTAndPadYSwapBoardAndBallFollowingWhileInputIsEnabled) {
    struct Press {
        const char* what;
        std::function<void(bool)> hold;
        std::function<void()> poll;
    };
    // Holding only changes the state of the device; the camera hears of it when that device is
    // polled. Both steps are kept per device so that one loop can test the two.
    const Press presses[] = {
        {"T", [this](bool down) { down ? host.Press(kKeyT) : host.Release(kKeyT); }, PollKeyboardAndMouse},
        {"Y", [this](bool down) { host.ConnectGamepad(GamepadState{uint16_t(down ? 0x8000 : 0)}); },
         PollGamepad},
    };
    for (const Press& press : presses) {
        camera->inputEnabled = true;
        struct Case {
            int32_t before;
            int32_t after;
        };
        // Only modes 1 and 2 are swapped; 0 and 4 must ignore the press.
        for (const Case& c : {Case{1, 2}, Case{2, 1}, Case{0, 0}, Case{4, 4}}) {
            camera->mode = c.before;
            press.hold(true);
            press.poll();
            // The release is polled as well, so that the next case starts with the key up and sees
            // a new press.
            press.hold(false);
            press.poll();
            EXPECT_EQ(camera->mode, c.after) << press.what << " from mode " << c.before;
        }
        camera->inputEnabled = false;
        camera->mode = 1;
        press.hold(true);
        press.poll();
        press.hold(false);
        press.poll();
        EXPECT_EQ(camera->mode, 1) << press.what;
    }
}

// The right stick pushed up brings the camera closer as the wheel turned forward does, gradually and
// within the same limits; it does nothing while the camera takes no input or in a scripted move.
TEST_F(CameraTest, RightStickZoomsTheFollowDistance) {
    camera->inputEnabled = true;
    camera->mode = 1;
    host.ConnectGamepad(GamepadState{0, 0, 0, 0, 0, 0, 32767});
    // Full deflection moves 0.5 units per frame: 20 frames make 10 units, from 50 to 40. Another
    // 100 frames would take off 50 and are stopped at 15.
    RunFrames(20);
    EXPECT_FLOAT_EQ(CameraDesiredDistances()[1], 40.0f) << "a wheel notch in 20 frames";
    RunFrames(100);
    EXPECT_EQ(CameraDesiredDistances()[1], 15.0f);
    EXPECT_EQ(CameraDesiredDistances()[2], 15.0f) << "the other mode keeps its own";

    host.ConnectGamepad(GamepadState{0, 0, 0, 0, 0, 0, -32768});
    RunFrames(20);
    EXPECT_FLOAT_EQ(CameraDesiredDistances()[1], 25.0f) << "down moves it away";
    host.ConnectGamepad(GamepadState{0, 0, 0, 0, 0, 0, 8688});
    RunFrames(5);
    EXPECT_FLOAT_EQ(CameraDesiredDistances()[1], 25.0f) << "inside the dead zone";

    // The stick stays pushed through both halves. First disabled input and then mode 0 must each
    // hold the distance at 25.
    host.ConnectGamepad(GamepadState{0, 0, 0, 0, 0, 0, -32768});
    camera->inputEnabled = false;
    RunFrames(5);
    camera->inputEnabled = true;
    camera->mode = 0;
    RunFrames(5);
    EXPECT_FLOAT_EQ(CameraDesiredDistances()[1], 25.0f);
}

} // namespace
