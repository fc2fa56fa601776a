#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "engine/support/EngineTest.h"
#include "platform/Host.h"
#include "platform/ScriptedHost.h"
#include "platform/VirtualKey.h"
#include "stage/BoardPose.h"
#include "stage/Stage.h"
#include "storage/Settings.h"
#include "support/PlayFixture.h"
#include "world/Pibo.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr float kTitleYawStep = 0.0017453292f;
constexpr float kFullTurn = 6.2830105f;

// The board as the game runs it: a game mode and the stage, driven by the real frame loop with the
// mouse on the scripted host. The game viewport starts 10 pixels into the window, so cursor and
// mouse-event coordinates differ from client coordinates.
class TiltTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        window.viewportX = 10;
        window.viewportY = 10;
        play.phase = GamePhase::PLAYING;
        stage = new Stage(play, play.saveData);
        stage->inputEnabled = true;
        host.MoveCursor(500, 300);
        RunFrames(1); // begin play
    }
    // Presses the left button at the cursor, moves it by (dx, dy) client pixels over a few frames.
    void Drag(int32_t dx, int32_t dy) {
        host.Press(vk::LeftButton);
        RunFrames(1);
        const ClientPoint from = host.GetCursorPosition();
        host.MoveCursor(from.x + dx / 2, from.y + dy / 2);
        RunFrames(1);
        host.MoveCursor(from.x + dx, from.y + dy);
        RunFrames(1);
    }
    void Release() {
        host.Release(vk::LeftButton);
        RunFrames(1);
    }

    PlayFixture play;
    Stage* stage = nullptr;
};

TEST_F(TiltTest, DragSetsTheTiltAndANewDragContinuesFromIt) {
    Drag(100, -50); // right and up
    EXPECT_TRUE(stage->dragging);
    EXPECT_EQ(stage->dragStart, (ViewportPixel{490, 290}));
    EXPECT_EQ(stage->dragCurrent, (ViewportPixel{590, 240}));
    EXPECT_NEAR(stage->dragLength, std::sqrt(100.0f * 100.0f + 50.0f * 50.0f), 1e-3f);
    EXPECT_NEAR(stage->tiltX, 0.2f, 1e-6f);
    EXPECT_NEAR(stage->tiltY, 0.1f, 1e-6f);

    Release();
    EXPECT_FALSE(stage->dragging);
    EXPECT_NEAR(stage->tiltX, 0.2f, 1e-6f) << "releasing leaves the board where it is";
    RunFrames(5);
    EXPECT_NEAR(stage->tiltX, 0.2f, 1e-6f);

    Drag(100, 0);
    EXPECT_NEAR(stage->tiltX, 0.4f, 1e-6f);
    EXPECT_NEAR(stage->tiltY, 0.1f, 1e-6f);
}

TEST_F(TiltTest, LongDragIsClampedToFortyFiveDegrees) {
    Drag(800, 0);
    EXPECT_EQ(stage->tiltX, 1.0f);
    // The board's up axis leans by 45 degrees.
    const Vector3 up = Vec3Normalize(stage->world.Row(1));
    EXPECT_NEAR(up.y, std::cos(0.7853982f), 1e-5f);
    Release();
    Drag(-200, 0);
    EXPECT_NEAR(stage->tiltX, 0.6f, 1e-6f) << "the next drag starts from the clamped tilt";
}

TEST_F(TiltTest, AssistLevelTwoLevelsTheBoardAfterRelease) {
    struct Case {
        uint8_t assist;
        std::vector<float> afterRelease;
    };
    for (const Case& c :
         {Case{2, {0.25f, 0.15f, 0.05f, 0.0f, 0.0f}}, Case{1, {0.35f, 0.35f, 0.35f, 0.35f, 0.35f}},
          Case{0, {0.35f, 0.35f, 0.35f, 0.35f, 0.35f}}}) {
        play.saveData.assistLevel = c.assist;
        stage->tiltX = stage->tiltY = 0;
        RunFrames(1); // a frame without the button: the next drag starts from the level board
        Drag(175, 0);
        ASSERT_NEAR(stage->tiltX, 0.35f, 1e-6f) << "no levelling while dragging";
        host.Release(vk::LeftButton);
        for (float expected : c.afterRelease) {
            RunFrames(1);
            EXPECT_NEAR(stage->tiltX, expected, 1e-6f) << "assist " << int(c.assist);
        }
    }
}

TEST_F(TiltTest, AutoLevelStepsBothInputsAndReportsALevelBoard) {
    stage->tiltX = -0.15f;
    stage->tiltY = 0.1f;
    stage->dragging = true;
    stage->dragStart = {3, 4};
    EXPECT_FALSE(stage->AutoLevel());
    EXPECT_FALSE(stage->dragging);
    EXPECT_EQ(stage->dragStart, (ViewportPixel{0, 0}));
    EXPECT_NEAR(stage->tiltX, -0.05f, 1e-6f);
    EXPECT_EQ(stage->tiltY, 0.0f);
    EXPECT_FALSE(stage->AutoLevel());
    EXPECT_EQ(stage->tiltX, 0.0f);
    EXPECT_TRUE(stage->AutoLevel());
}

TEST_F(TiltTest, MouseStillDragsWhileAPadIsConnected) {
    host.ConnectGamepad(GamepadState{});
    Drag(100, -50);
    EXPECT_TRUE(PadConnected());
    EXPECT_NEAR(stage->tiltX, 0.2f, 1e-6f);
    EXPECT_NEAR(stage->tiltY, 0.1f, 1e-6f);
}

// The left stick turns the tilt while it is pushed, faster the further it goes; inside the dead zone
// it does nothing. One frame here is one tick.
TEST_F(TiltTest, LeftStickTurnsTheTiltPastItsDeadZone) {
    struct Case {
        int16_t x, y;
        float perFrameX, perFrameY;
    };
    const float halfWay = (16384.0f / 32767.0f - 7848.0f / 32767.0f) / (1.0f - 7848.0f / 32767.0f);
    for (const Case& c : {
             Case{7848, -7848, 0, 0},                                   // on the dead zone's edge
             Case{32767, 0, 0.04f, 0},                                  // right: as a drag to the right
             Case{0, 32767, 0, 0.04f},                                  // up: as a drag upwards
             Case{-32768, -32768, -0.04f, -0.04f},                      // down left, clamped to -1
             Case{16384, 0, 0.04f * halfWay * halfWay, 0},              // half way: a quarter of the speed
             Case{7849, 0, 0.04f * std::pow(1.0f / 24919.0f, 2.0f), 0}, // just past it: barely moves
         }) {
        stage->tiltX = stage->tiltY = 0;
        host.ConnectGamepad(GamepadState{0, 0, 0, c.x, c.y});
        RunFrames(5);
        EXPECT_NEAR(stage->tiltX, 5 * c.perFrameX, 1e-5f) << c.x << ", " << c.y;
        EXPECT_NEAR(stage->tiltY, 5 * c.perFrameY, 1e-5f) << c.x << ", " << c.y;
        EXPECT_EQ(stage->steering, c.perFrameX != 0 || c.perFrameY != 0);
    }
}

// Keys and the stick stop at the drag's limits and leave the board where it is when let go; with
// assist level 2 it then levels itself, but never while they are held.
TEST_F(TiltTest, KeysAndStickStopAtTheLimitsAndReleaseAsADragDoes) {
    struct Case {
        const char* device;
        std::function<void(bool)> hold;
        float expectedAfterTen;
    };
    const Case cases[] = {
        {"right arrow", [this](bool held) { held ? host.Press(vk::Right) : host.Release(vk::Right); }, 0.25f},
        {"D", [this](bool held) { held ? host.Press('D') : host.Release('D'); }, 0.25f},
        {"stick",
         [this](bool held) {
             host.ConnectGamepad(GamepadState{0, 0, 0, held ? int16_t(32767) : int16_t(0)});
         },
         0.4f},
    };
    for (const Case& c : cases) {
        for (uint8_t assist : {0, 2}) {
            play.saveData.assistLevel = assist;
            stage->tiltX = stage->tiltY = 0;
            c.hold(true);
            RunFrames(10);
            EXPECT_NEAR(stage->tiltX, c.expectedAfterTen, 1e-5f) << c.device << ": no levelling while held";
            RunFrames(60);
            EXPECT_EQ(stage->tiltX, 1.0f) << c.device;
            c.hold(false);
            RunFrames(1);
            EXPECT_FALSE(stage->steering) << c.device;
            EXPECT_NEAR(stage->tiltX, assist == 2 ? 0.9f : 1.0f, 1e-5f)
                << c.device << ", assist " << int(assist);
            RunFrames(10);
            EXPECT_EQ(stage->tiltX, assist == 2 ? 0.0f : 1.0f) << c.device << ", assist " << int(assist);
        }
    }
}

TEST_F(TiltTest, ArrowsAndWasdTiltTheWaysADragDoes) {
    struct Case {
        int32_t key;
        float perFrameX, perFrameY;
    };
    for (const Case& c : {Case{vk::Up, 0, 0.025f}, Case{'W', 0, 0.025f}, Case{vk::Down, 0, -0.025f},
                          Case{'S', 0, -0.025f}, Case{vk::Left, -0.025f, 0}, Case{'A', -0.025f, 0},
                          Case{vk::Right, 0.025f, 0}, Case{'D', 0.025f, 0}}) {
        stage->tiltX = stage->tiltY = 0;
        host.Press(c.key);
        RunFrames(4);
        host.Release(c.key);
        RunFrames(1);
        EXPECT_NEAR(stage->tiltX, 4 * c.perFrameX, 1e-6f) << c.key;
        EXPECT_NEAR(stage->tiltY, 4 * c.perFrameY, 1e-6f) << c.key;
    }
    // Opposite keys cancel; the other axis still moves.
    stage->tiltX = stage->tiltY = 0;
    for (int32_t key : {vk::Left, int32_t('D'), int32_t('W')}) {
        host.Press(key);
    }
    RunFrames(2);
    EXPECT_EQ(stage->tiltX, 0.0f);
    EXPECT_NEAR(stage->tiltY, 0.05f, 1e-6f);
}

// The settings scale the drag's tilt per pixel and the keys' and the stick's rate each by their own
// sensitivity, and turn forward and back around for every device.
TEST_F(TiltTest, SensitivityScalesEachDeviceAndInvertTurnsForwardAndBackAround) {
    Settings settings;
    BindSettingsInPlay(&settings);
    struct Case {
        uint16_t mouse, stick;
        bool invert;
    };
    for (const Case& c :
         {Case{100, 100, false}, Case{25, 100, false}, Case{400, 25, false}, Case{100, 280, true}}) {
        SCOPED_TRACE(::testing::Message() << c.mouse << " " << c.stick << " " << c.invert);
        settings.mouseSensitivity = c.mouse;
        settings.stickSensitivity = c.stick;
        settings.invertUpDown = c.invert;
        const float upDown = c.invert ? -1.0f : 1.0f;

        stage->tiltX = stage->tiltY = 0;
        RunFrames(1);
        Drag(50, -50); // right and up
        EXPECT_NEAR(stage->tiltX, 0.1f * c.mouse / 100, 1e-6f);
        EXPECT_NEAR(stage->tiltY, 0.1f * c.mouse / 100 * upDown, 1e-6f);
        Release();

        stage->tiltX = stage->tiltY = 0;
        host.Press(vk::Up);
        RunFrames(2);
        host.Release(vk::Up);
        RunFrames(1);
        EXPECT_NEAR(stage->tiltY, 2 * 0.025f * c.stick / 100 * upDown, 1e-6f) << "the keys";

        stage->tiltX = stage->tiltY = 0;
        host.ConnectGamepad(GamepadState{0, 0, 0, 32767, 32767});
        RunFrames(2);
        host.ConnectGamepad(GamepadState{});
        RunFrames(1);
        EXPECT_NEAR(stage->tiltX, 2 * 0.04f * c.stick / 100, 1e-5f) << "the stick";
        EXPECT_NEAR(stage->tiltY, 2 * 0.04f * c.stick / 100 * upDown, 1e-5f) << "the stick";
    }
    BindSettingsInPlay(nullptr);
}

// Whichever device moved last drives: a drag held still while the keys turn the board goes on from
// where the keys left it.
TEST_F(TiltTest, ADragHeldWhileTheKeysTiltContinuesFromTheirTilt) {
    Drag(100, 0);
    ASSERT_NEAR(stage->tiltX, 0.2f, 1e-6f);
    host.Press(vk::Up);
    RunFrames(4);
    host.Release(vk::Up);
    RunFrames(1);
    EXPECT_NEAR(stage->tiltX, 0.2f, 1e-6f) << "the drag held still does not pull the board back";
    EXPECT_NEAR(stage->tiltY, 0.1f, 1e-6f);
    host.MoveCursor(host.GetCursorPosition().x + 50, host.GetCursorPosition().y);
    RunFrames(1);
    EXPECT_NEAR(stage->tiltX, 0.3f, 1e-6f);
    EXPECT_NEAR(stage->tiltY, 0.1f, 1e-6f);
}

TEST_F(TiltTest, KeysAndStickDoNothingWhileTheBoardTakesNoInput) {
    host.Press(vk::Right);
    host.ConnectGamepad(GamepadState{0, 0, 0, 0, 32767});
    for (bool paused : {false, true}) {
        stage->inputEnabled = paused; // a frozen board ignores them even with its input on
        play.phase = paused ? GamePhase::PAUSED : GamePhase::STAGE_CLEARED;
        RunFrames(3);
        EXPECT_EQ(stage->tiltX, 0.0f);
        EXPECT_EQ(stage->tiltY, 0.0f);
    }
    // Without the focus the keys held before read as held, yet steer nothing.
    stage->inputEnabled = true;
    play.phase = GamePhase::PLAYING;
    window.hasFocus = false;
    RunFrames(3);
    EXPECT_EQ(stage->tiltX, 0.0f);
}

// A fall levels the board as letting go does: keys still held wait until they are let go.
TEST_F(TiltTest, LevellingEndsTheSteeringUntilTheKeysAreLetGo) {
    host.Press(vk::Right);
    RunFrames(2);
    ASSERT_NEAR(stage->tiltX, 0.05f, 1e-6f);
    EXPECT_FALSE(stage->AutoLevel());
    EXPECT_FALSE(stage->steering);
    EXPECT_TRUE(stage->AutoLevel())
        << "a second call, as the ball makes while it waits, sees the level board";
    RunFrames(3);
    EXPECT_EQ(stage->tiltX, 0.0f) << "the key held through the levelling does nothing";
    host.Release(vk::Right);
    RunFrames(1);
    host.Press(vk::Right);
    RunFrames(1);
    EXPECT_NEAR(stage->tiltX, 0.025f, 1e-6f) << "pressed again, it steers again";
}

TEST_F(TiltTest, PausedBoardIgnoresTheDragButKeepsItsTilt) {
    Drag(100, 0);
    play.phase = GamePhase::PAUSED;
    host.MoveCursor(800, 300);
    RunFrames(3);
    EXPECT_NEAR(stage->tiltX, 0.2f, 1e-6f);
    const Vector3 up = Vec3Normalize(stage->world.Row(1));
    EXPECT_LT(up.y, 0.99f) << "the rotation is still applied";
}

TEST_F(TiltTest, TitleYawTurnsAndWraps) {
    play.phase = GamePhase::TITLE;
    stage->yaw = 1.0f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(stage->yaw, 1.0f + kTitleYawStep);

    stage->yaw = kFullTurn - kTitleYawStep * 0.5f;
    RunFrames(1);
    EXPECT_EQ(stage->yaw, 0.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(stage->yaw, kTitleYawStep);

    play.phase = GamePhase::PLAYING;
    stage->yaw = 0.5f;
    RunFrames(3);
    EXPECT_EQ(stage->yaw, 0.5f) << "the yaw only moves on the title screen and when a stage starts";
}

TEST_F(TiltTest, StageIntroTurnsTheYawBackTheShorterWay) {
    play.phase = GamePhase::STAGE_INTRO;
    stage->yaw = 4.0f; // 229 degrees: forward to a full turn
    int frames = 0;
    while (stage->yaw != 0.0f && frames < 100) {
        const float before = stage->yaw;
        RunFrames(1);
        ++frames;
        if (stage->yaw != 0.0f) {
            EXPECT_NEAR(stage->yaw, std::min(before + 0.1f, kFullTurn), 1e-5f);
        }
    }
    EXPECT_EQ(frames, 24) << "23 steps up to 6.2830105, then the wrap";

    stage->yaw = 0.25f; // backward to 0
    RunFrames(1);
    EXPECT_NEAR(stage->yaw, 0.15f, 1e-6f);
    RunFrames(2);
    EXPECT_EQ(stage->yaw, 0.0f);
}

TEST_F(TiltTest, ApplyTiltBuildsTheRotationAndCarriesTheChildren) {
    auto* ball = new Pibo();
    ball->world.SetRow(3, {0, 1, 2});
    ball->SetParent(stage);
    play.phase = GamePhase::PAUSED; // the ball holds still; the tilt is applied anyway
    const float quarter = 0.7853982f;

    stage->tiltY = 1.0f;
    stage->ApplyTilt();
    // Forward tilt: about x by 45 degrees.
    EXPECT_NEAR(stage->world._22, std::cos(quarter), 1e-5f);
    EXPECT_NEAR(stage->world._23, std::sin(quarter), 1e-5f);
    EXPECT_NEAR(stage->world._21, 0.0f, 1e-6f);
    const Vector3 carried = Vec3TransformCoord({0, 1, 2}, stage->world);
    EXPECT_NEAR(ball->world._41, carried.x, 1e-5f);
    EXPECT_NEAR(ball->world._42, carried.y, 1e-5f);
    EXPECT_NEAR(ball->world._43, carried.z, 1e-5f);

    // Sideways roll: the up axis leans along x, by 45 degrees, the other way for the other sign.
    for (float tilt : {1.0f, -1.0f}) {
        stage->tiltY = 0;
        stage->tiltX = tilt;
        stage->ApplyTilt();
        const Vector3 up = stage->world.Row(1);
        EXPECT_NEAR(std::fabs(up.x), std::sin(quarter), 1e-5f);
        EXPECT_NEAR(up.y, std::cos(quarter), 1e-5f);
        EXPECT_NEAR(up.z, 0.0f, 1e-5f);
        EXPECT_EQ(up.x > 0, tilt > 0) << "the right drag lowers the right side";
    }

    // Yaw alone turns about the vertical; the rotation is rebuilt, not accumulated.
    stage->tiltX = 0;
    stage->yaw = quarter;
    stage->ApplyTilt();
    stage->ApplyTilt();
    EXPECT_NEAR(stage->world._22, 1.0f, 1e-6f);
    EXPECT_NEAR(stage->world._11, std::cos(quarter), 1e-5f);
    EXPECT_NEAR(std::fabs(stage->world._13), std::sin(quarter), 1e-5f);
}

// The pose is the tilt's alone, to the bit: what the board went through before (thousands of ticks of
// play, a pause that reapplies it every tick) leaves no rounding behind, so a second board given the
// same tilt stands exactly where this one does.
TEST_F(TiltTest, TheSameTiltGivesTheSamePoseWhateverCameBefore) {
    const BoardTilt tilt{0.37f, -0.81f, 0.25f};
    stage->tiltX = tilt.tiltX;
    stage->tiltY = tilt.tiltY;
    stage->yaw = tilt.yaw;
    stage->ApplyTilt();
    const Matrix first = stage->world;
    for (int tick = 0; tick < 5000; ++tick) {
        stage->tiltX = std::sin(float(tick) * 0.37f);
        stage->tiltY = std::cos(float(tick) * 0.11f);
        stage->yaw = float(tick % 628) * 0.01f;
        stage->ApplyTilt();
    }
    stage->tiltX = tilt.tiltX;
    stage->tiltY = tilt.tiltY;
    stage->yaw = tilt.yaw;
    stage->ApplyTilt();
    EXPECT_EQ(std::memcmp(&stage->world, &first, sizeof(Matrix)), 0);
    EXPECT_EQ(stage->AppliedTilt(), tilt);
    const Matrix pose = BoardPose(tilt, stage->world.Translation());
    EXPECT_EQ(std::memcmp(&pose, &first, sizeof(Matrix)), 0);
}

} // namespace
