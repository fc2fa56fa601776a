/*
 * Runs the ball in a scripted window with the real game, gravity and stage objects, and checks its
 * motion frame by frame. A tick damps the velocity by 0.99, moves the ball, then answers contacts
 * by pushing it out and reflecting the velocity. Velocities are distances per tick, and the ball's
 * local position is in the frame of the board, its parent. Tests place actors in the stage's level
 * lists, set the ball, run frames and compare with values worked out by hand. Others cover
 * clearing the goal, falling off the board, pausing and the title screen.
 */
#include "engine/EngineState.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Timer.h"
#include "engine/Window.h"
#include "game/Game.h"
#include "platform/ScriptedHost.h"
#include "render/support/RecordingDevice.h"
#include "stage/Stage.h"
#include "support/Expectations.h"
#include "support/HostWindow.h"
#include "world/Actor.h"
#include "world/CreateActor.h"
#include "world/GoalFlag.h"
#include "world/Gravity.h"
#include "world/Pibo.h"
#include "world/StartPoint.h"

#include "support/TempFolder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Scaling before moving keeps the position unscaled, so it is the centre of the placed box.
Matrix Placement(const Vector3& at, const Vector3& scale = {1, 1, 1}) {
    return MatrixScaling(scale.x, scale.y, scale.z) * MatrixTranslation(at.x, at.y, at.z);
}

// The world as the game runs it in play: game mode, gravity, the stage with its goal flag and the ball
// on the board, ticking in that order through the real frame loop at a fixed 60 frames per second.
// Actors are placed on level 0, the saved stage.
class BallTest : public ::testing::Test, protected ScriptedHostAndWindow {
protected:
    void SetUp() override {
        game = new Game();
        game->phase = GamePhase::PLAYING;
        // A clear writes the save and the records: into the test's own folder, not the runnable tree.
        game->savePath = folder / "save.PIBO";
        gravity = new Gravity();
        stage = new Stage(*game, game->saveData);
        ball = new Pibo();
        // With the stage as parent, the ball's local matrix is relative to the tilting board, and
        // most height checks below read it there.
        ball->SetParent(stage);
        ball->board = stage;
        Frames(1); // begin play
    }
    void TearDown() override { ResetEngineState(); }

    // One call runs whole frames, not ticks. At the normal step a frame is one tick, but a long
    // frame runs several.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window.Frame();
        }
    }
    // The actor is both parented to the stage and added to the list of level 0. The order of calls
    // is the order of that list, which decides between equally deep contacts.
    Actor* Place(ActorType type, const Matrix& local) {
        Actor* actor = CreateActor(uint8_t(type), &local.m[0][0], stage, "");
        stage->levelActors[0].push_back(actor);
        return actor;
    }
    // A 12 × 12 floor whose top face is the board's plane y = 0.
    Actor* Floor() { return Place(ActorType::CUBE, Placement({0, -0.5f, 0}, {12, 1, 12})); }
    void PutBall(const Vector3& local, const Vector3& velocity = {}) {
        // Only the translation row is replaced, so the ball keeps the orientation it had. The
        // world matrix must then be refreshed to match.
        ball->local.SetRow(3, local);
        ball->UpdateWorldFromLocal();
        ball->velocity = velocity;
    }
    // Exact single steps: no pull.
    void NoGravity() { gravity->strength = 0; }

    TempFolder folder;
    ScopedRecordingDevice gpu;
    Game* game = nullptr;
    Gravity* gravity = nullptr;
    Stage* stage = nullptr;
    Pibo* ball = nullptr;
};

// The ball's radius is 0.48 and the floor's top is y = 0, so it rests at a height of 0.48. The
// lowest height is tracked on the way to catch a dip that the final position would hide.
TEST_F(BallTest, DroppedBallComesToRestOnALevelFloor) {
    Floor();
    PutBall({1, 2, -1});
    float lowest = 2;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        lowest = std::min(lowest, ball->local._42);
    }
    EXPECT_GT(lowest, 0.48f - 0.05f) << "never sinks into the floor";
    ExpectNear(ball->local.Translation(), {1, 0.48f, -1}, 0.01f);
    EXPECT_LT(Length(ball->velocity), 0.01f);
    // The pull is added to a velocity per tick, so the acceleration is divided by 60 twice: 19.614
    // / 3600 is about 0.00545.
    EXPECT_NEAR(gravity->magnitude, 19.614f / 3600.0f, 1e-6f) << "gravity of one tick";
}

// A machine that cannot keep 60 frames per second gives long frames; the ball must still land. A
// long frame runs several ticks of a 60th of a second, each one an ordinary step of the ball.
TEST_F(BallTest, SlowFramesStillLandTheBallOnTheFloor) {
    Floor();
    // The steps are in nanoseconds: 125 ms and 500 ms. The shorter one holds 7.5 ticks of a 60th
    // of a second, so at least 7 whole ticks must run in a frame.
    for (int64_t frameStep : {int64_t(125'000'000), int64_t(500'000'000)}) {
        host.frameStep = frameStep;
        Frames(1); // the first long frame
        PutBall({1, 2, -1});
        float lowest = 2;
        for (int i = 0; i < 120; ++i) {
            const uint64_t ticksBefore = window.ticksRun;
            Frames(1);
            EXPECT_GE(window.ticksRun - ticksBefore, 7u) << "frames of " << frameStep / 1'000'000 << " ms";
            lowest = std::min(lowest, ball->local._42);
        }
        EXPECT_GT(lowest, 0.48f - 0.05f) << "frames of " << frameStep / 1'000'000 << " ms";
        ExpectNear(ball->local.Translation(), {1, 0.48f, -1}, 0.01f);
        // The pull must not grow with the frame length, because a long frame repeats ordinary
        // ticks.
        EXPECT_FLOAT_EQ(gravity->magnitude, 19.614f / 3600.0f) << "the pull of one tick";
    }
}

TEST_F(BallTest, TiltedBoardRollsTheBallDownhillWhicheverWayItLeans) {
    Floor();
    struct Case {
        float tiltX, tiltY;
        Vector3 downhill; // in the board's frame
    };
    for (const Case& c : {Case{0.2f, 0, {1, 0, 0}}, Case{-0.2f, 0, {-1, 0, 0}}, Case{0, 0.2f, {0, 0, 1}},
                          Case{0, -0.2f, {0, 0, -1}}}) {
        // The board is levelled and the ball settled again before each case, so a roll left from
        // the previous one cannot count as movement.
        stage->tiltX = stage->tiltY = 0;
        PutBall({0, 0.6f, 0});
        Frames(60); // settle on the level board
        const Vector3 start = ball->local.Translation();
        stage->tiltX = c.tiltX;
        stage->tiltY = c.tiltY;
        Frames(60);
        const Vector3 moved = ball->local.Translation() - start;
        EXPECT_GT(Dot(moved, c.downhill), 0.5f) << c.tiltX << " " << c.tiltY;
        // The cross product of downhill and up is the direction across the slope, where the ball
        // may drift by no more than 0.01.
        EXPECT_LT(std::fabs(Dot(moved, Cross(c.downhill, {0, 1, 0}))), 0.01f) << "straight down the slope";
        EXPECT_NEAR(ball->local._42, 0.48f, 0.02f) << "rolling on the surface";
    }
}

// Two identical boxes in the same place give equal depths, and only the friction of the first in
// the list may count. From 0.1 the damped speed is 0.099, which leaves 0.0495 with the rough box
// first and 0.09702 with the smooth one. Applying both would leave less in either case.
TEST_F(BallTest, EqualDepthContactsResolveAgainstTheFirstActor) {
    NoGravity();
    for (bool roughFirst : {true, false}) {
        stage->levelActors[0].clear();
        Actor* first = Place(ActorType::CUBE, Placement({0, -0.5f, 0}, {4, 1, 4}));
        Actor* second = Place(ActorType::CUBE, Placement({0, -0.5f, 0}, {4, 1, 4}));
        (roughFirst ? first : second)->friction = 0.5f;
        PutBall({0, 0.4f, 0}, {0.1f, 0, 0});
        Frames(1);
        const float kept = roughFirst ? 0.5f : 0.98f;
        EXPECT_NEAR(ball->velocity.x, 0.1f * 0.99f * kept, 1e-6f)
            << (roughFirst ? "rough first" : "smooth first");
    }
}

// The velocity is damped to (0.0198, -0.0495), so the move ends at y = 0.4005, 0.0795 deep in the
// floor. The push brings the ball back to 0.48, and the velocity becomes 0.019404 along the floor
// and 0.04455 upwards.
TEST_F(BallTest, ContactReflectsTheNormalVelocityAndPushesOut) {
    NoGravity();
    Floor();
    PutBall({0, 0.45f, 0}, {0.02f, -0.05f, 0});
    Frames(1);
    const Vector3 v{0.02f * 0.99f, -0.05f * 0.99f, 0};
    // Normal part reversed with 0.9, tangential part keeps 98 %.
    ExpectNear(ball->velocity, {v.x * 0.98f, -v.y * 0.9f, 0}, 1e-6f);
    ExpectNear(ball->local.Translation(), {v.x, 0.48f, 0}, 1e-5f, "pushed out to touch the top face");
}

// The upward or downward part of the push is dropped when the normal points down, but the velocity
// is still reflected about the full normal. Beside the edge the centre is 0.2828 away, so the
// depth is about 0.197 and the ball moves about 0.139 sideways while its height stays at 0.3.
TEST_F(BallTest, ContactFromBelowPushesOnlySideways) {
    NoGravity();
    // A box over the ball: its bottom face at y = 0.5 and its edge along x = 1.
    Place(ActorType::CUBE, Placement({0, 1, 0}, {2, 1, 2}));
    struct Case {
        Vector3 moved; // where this frame's move takes the ball
        Vector3 normal;
        float depth;
    };
    const float diagonal = std::sqrt(0.5f);
    const Vector3 velocity{0, 0.01f, 0};
    const Vector3 step = velocity * 0.99f;
    for (const Case& c : {Case{{0.3f, 0.1f, 0}, {0, -1, 0}, 0.08f},
                          Case{{1.2f, 0.3f, 0}, {diagonal, -diagonal, 0}, 0.48f - 0.2f / diagonal}}) {
        // Starting one damped step earlier puts the ball exactly at the chosen position when the
        // contact is tested.
        PutBall(c.moved - step, velocity);
        Frames(1);
        EXPECT_NEAR(ball->local._42, c.moved.y, 1e-5f) << "never pushed down";
        EXPECT_NEAR(ball->local._41, c.moved.x + c.normal.x * c.depth, 1e-5f) << "pushed out sideways";
        // The normal part is reversed with 0.9, the rest keeps 98 %.
        const float into = Dot(step, c.normal);
        EXPECT_NEAR(Dot(ball->velocity, c.normal), -0.9f * into, 1e-6f);
        const Vector3 along = step - c.normal * into;
        EXPECT_NEAR(Length(ball->velocity - c.normal * Dot(ball->velocity, c.normal)), Length(along) * 0.98f,
                    1e-6f);
    }
}

TEST_F(BallTest, InactiveAndTriggerActorsAreNoContacts) {
    NoGravity();
    Actor* floor = Floor();
    floor->inactive = true;
    PutBall({0, 0.3f, 0}, {0, -0.01f, 0});
    Frames(1);
    // The ball starts deep in the floor, so a plain move of 0.0099 shows that the inactive actor
    // was skipped.
    EXPECT_NEAR(ball->local._42, 0.3f - 0.0099f, 1e-6f);

    stage->levelActors[0].clear();
    Place(ActorType::TRIGGER_BOX, Placement({0, 0, 0}, {4, 4, 4}));
    // The velocity is carried over from the frame before, hence the second factor of 0.99 below.
    Frames(1);
    EXPECT_NEAR(ball->velocity.y, -0.01f * 0.99f * 0.99f, 1e-7f) << "passes through the trigger box";
}

TEST_F(BallTest, TouchingTheGoalInPlayClearsTheStageOnce) {
    // The clear stops the countdown: a running timer counts the clears.
    auto* timer = new Timer();
    timer->time = 60.0f;
    timer->running = true;
    game->timer = timer;
    Floor();
    // The goal's top is at y = 1, so a ball placed at 1.2 overlaps it with its radius of 0.48.
    Actor* goal = Place(ActorType::GOAL_POINT, Placement({3, 0.5f, 3}));

    for (GamePhase phase : {GamePhase::TITLE, GamePhase::STAGE_INTRO}) {
        game->phase = phase;
        PutBall({3, 1.2f, 3});
        Frames(1);
        EXPECT_TRUE(timer->running) << "only in play";
        EXPECT_EQ(game->phase, phase);
    }

    game->phase = GamePhase::PLAYING;
    PutBall({3, 1.2f, 3});
    Frames(1);
    EXPECT_FALSE(timer->running);
    EXPECT_EQ(game->phase, GamePhase::STAGE_CLEARED);
    // At 1.1 above the goal's centre the ball is 0.6 above its top face, more than its radius, so
    // it no longer touches.
    ExpectNear(ball->local.Translation(), goal->local.Translation() + Vector3{0, 1.1f, 0}, 1e-6f,
               "snapped above the goal");
    // The kick replaces the velocity instead of adding to it: 10 / 60 is about 0.167 per tick,
    // with no pull or damping mixed in.
    ExpectNear(ball->velocity, Vector3{0, 1, 0} * window.lastDeltaSeconds * 10.0f, 1e-7f, "kicked upward");

    // Started again by hand, so that a second clear would be seen as a stopped timer.
    timer->running = true;
    Frames(300);
    EXPECT_TRUE(timer->running) << "later goal contacts do nothing";
    EXPECT_NEAR(ball->local._41, 3.0f, 0.01f);
    EXPECT_NEAR(ball->local._43, 3.0f, 0.01f);
}

TEST_F(BallTest, AfterTheGoalTheBallHopsOnItTowardsTheBoard) {
    NoGravity();
    stage->tiltX = 0.5f;
    Frames(1);
    const Vector3 up = Vec3Normalize(stage->world.Row(1));
    // Makes sure the board leans enough for its up direction to be told apart from the world's.
    ASSERT_LT(up.y, 0.95f);
    GoalFlag::Instance->world.SetRow(3, {0, 5, 0});

    struct Case {
        GamePhase phase;
        float worldY;
        bool hops;
    };
    // With the flag at a height of 5, the ball hops at 3.9 and at 4.0 but not at 4.1, and it does
    // not hop in play at any rate at 3.0. A hop is 12 / 60 = 0.2 per tick along the board's up.
    for (const Case& c :
         {Case{GamePhase::STAGE_CLEARED, 3.9f, true}, Case{GamePhase::CONGRATULATION, 4.0f, true},
          Case{GamePhase::STAGE_CLEARED, 4.1f, false}, Case{GamePhase::PLAYING, 3.0f, false}}) {
        game->phase = c.phase;
        ball->world.SetRow(3, {0, c.worldY, 0});
        // The world matrix was written directly, so the local one has to be derived from it before
        // the next frame.
        ball->UpdateLocalFromWorld(true);
        ball->velocity = {0, 0, 0};
        Frames(1);
        if (c.hops) {
            ExpectNear(ball->velocity, up * window.lastDeltaSeconds * 12.0f, 1e-6f, "hop");
        } else {
            EXPECT_EQ(ball->velocity, (Vector3{0, 0, 0}));
        }
    }

    // In phase 5 the pull is towards the tilted board and the ball does not roll.
    gravity->strength = 19.614f;
    game->phase = GamePhase::STAGE_CLEARED;
    // At a height of 20 the ball is far above the hopping range, so the pull is the only thing
    // acting on it.
    ball->world.SetRow(3, {0, 20, 0});
    ball->UpdateLocalFromWorld(true);
    ball->velocity = {0, 0, 0};
    const Matrix before = ball->world;
    Frames(1);
    ExpectNear(ball->velocity, -up * gravity->magnitude * 0.99f, 1e-7f, "pulled along the board's down");
    for (int row = 0; row < 3; ++row) {
        ExpectNear(ball->world.Row(row), before.Row(row), 1e-6f, "no rolling");
    }
}

TEST_F(BallTest, FallenBallWaitsForTheBoardToLevelThenRespawns) {
    Place(ActorType::START_POINT, Placement({2, 1, 2}));
    stage->tiltX = 0.25f;
    stage->tiltY = -0.1f;
    Frames(1);
    PutBall({0, -10.5f, 0});

    // Each tick takes 0.1 off both tilts and stops at zero: 0.25 goes to 0.15, 0.05 and 0, and
    // -0.1 reaches 0 at once. The ball comes back in the tick after the board is level.
    const float expected[][2] = {{0.15f, 0}, {0.05f, 0}, {0, 0}};
    for (const auto& tilt : expected) {
        Frames(1);
        EXPECT_NEAR(stage->tiltX, tilt[0], 1e-6f);
        EXPECT_EQ(stage->tiltY, tilt[1]);
        EXPECT_LT(ball->local._42, -10.0f) << "not back yet";
    }
    Frames(1);
    // A respawn sets the position and a small downward velocity, and the ball is not moved further
    // in that tick.
    ExpectNear(ball->world.Translation(), {2, 2, 2}, 1e-5f, "one above the start point, on the level board");
    EXPECT_EQ(ball->velocity, (Vector3{0, -0.1f, 0}));
}

TEST_F(BallTest, FallenBallOverALevelBoardRespawnsAtOnce) {
    Place(ActorType::START_POINT, Placement({-3, 1, 4}));
    PutBall({0, -10.5f, 0});
    // A single frame is enough, as there is no tilt to wait for.
    Frames(1);
    ExpectNear(ball->world.Translation(), {-3, 2, 4}, 1e-5f);
}

TEST_F(BallTest, RespawnWithoutAnyLevelUsesTheOrigin) {
    // The respawn has to create the start point itself, so none may exist beforehand.
    ASSERT_EQ(StartPoint::Instance, nullptr);
    ball->velocity = {1, 2, 3};
    ball->Respawn();
    ASSERT_NE(StartPoint::Instance, nullptr);
    EXPECT_EQ(StartPoint::Instance->parent, nullptr);
    EXPECT_EQ(ball->world.Translation(), (Vector3{0, 1, 0}));
    EXPECT_EQ(ball->velocity, (Vector3{0, -0.1f, 0}));
}

TEST_F(BallTest, BallRollsAboutTheAxisAcrossItsMotionOnly) {
    NoGravity();
    PutBall({0, 5, 0}, {0, -0.2f, 0});
    Frames(1);
    EXPECT_EQ(ball->world.Row(0), (Vector3{1, 0, 0})) << "pure vertical motion does not roll";

    PutBall({0, 5, 0}, {0.03f, 0, 0.04f});
    const Matrix before = ball->world;
    Frames(1);
    // The damped motion is 0.0495 long, so the ball turns by 0.0495 / 0.48, about 0.103 radians,
    // about the horizontal axis across it.
    const Vector3 v{0.03f * 0.99f, 0, 0.04f * 0.99f};
    Matrix expected =
        before * MatrixRotationQuaternion(QuaternionRotationAxis({v.z, 0, -v.x}, Length(v) / 0.48f));
    // Only the rotation rows are compared, since the expected product also turns the translation,
    // which the real ball does not do.
    for (int row = 0; row < 3; ++row) {
        ExpectNear(ball->world.Row(row), expected.Row(row), 1e-6f);
    }
}

TEST_F(BallTest, PausedBallStandsStill) {
    for (GamePhase phase : {GamePhase::PAUSED, GamePhase::PAUSE_SETTINGS}) {
        game->phase = phase;
        PutBall({0, 3, 0}, {0.1f, 0.1f, 0});
        Frames(5);
        // Gravity is on here and the velocity is not zero, so exact equality shows that the whole
        // step is skipped. The kept velocity lets the ball carry on after the pause.
        EXPECT_EQ(ball->local.Translation(), (Vector3{0, 3, 0}));
        EXPECT_EQ(ball->velocity, (Vector3{0.1f, 0.1f, 0}));
    }
}

TEST_F(BallTest, TitleScreenBallCollidesWithTheShownLevel) {
    game->phase = GamePhase::TITLE;
    game->shownLevel = 3;
    game->saveData.stage = 0;
    const Matrix floor = Placement({0, -0.5f, 0}, {12, 1, 12});
    // Added to level 3 by hand because Place uses level 0, the saved stage. Without contacts from
    // the shown level the ball would fall past y = 0.
    stage->levelActors[3].push_back(CreateActor(uint8_t(ActorType::CUBE), &floor.m[0][0], stage, ""));
    PutBall({0, 1, 0});
    Frames(120);
    EXPECT_NEAR(ball->local._42, 0.48f, 0.02f);
}

} // namespace
