// Plays every shipped stage through the real world objects, frame by frame at 60 frames per second,
// with nothing but what a player has: the left mouse button held down and moved, or for the first
// stage the arrow keys alone. The route pilot steers the ball along the stage's waypoints
// (tests/stage/routes.txt). Each stage must be cleared within the 60-second limit.
#include "engine/EngineState.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "game/Game.h"
#include "platform/ScriptedHost.h"
#include "render/Camera.h"
#include "render/HLSL.h"
#include "render/Meshes.h"
#include "render/support/RecordingDevice.h"
#include "stage/GhostBall.h"
#include "stage/Stage.h"
#include "stage/support/RoutePilot.h"
#include "storage/ContentCatalog.h"
#include "storage/VC_Obj.h"
#include "support/DebugRecorder.h"
#include "support/Effects.h"
#include "support/HostWindow.h"
#include "world/GoalPoint.h"
#include "world/Gravity.h"
#include "world/Pibo.h"
#include "world/StartPoint.h"

#include "support/TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kTimeLimitFrames = 60 * kFramesPerSecond;

struct Outcome {
    bool cleared = false;
    int frames = 0;
    int falls = 0;
    Vector3 lastPosition;
    size_t lastWaypoint = 0;
    std::vector<Vector3> positions; // the ball after every tick of play
};

// The world as the game runs it in play, on a device that records instead of drawing: the effects,
// the box mesh and the models (loaded with their hulls by the ball's first tick on them), game mode,
// gravity, camera, stage with its goal flag and the ball, ticking in that order.
class StageSolver : public ::testing::TestWithParam<uint32_t>, protected ScriptedHostAndWindow {
protected:
    void SetUp() override {
        window.hasFocus = true;
        Engine().inputAllowed = true;
        ContentCatalog::Create();
        meshes.BuildBoxMesh();
        LoadEffects({"SKYBOX", "ACTOR", "PIBO"});
        game = new Game();
        // A clear writes the save and the records: into the test's own folder, not the runnable tree.
        game->savePath = folder / "save.PIBO";
        gravity = new Gravity();
        camera = Camera::Create();
        camera->mode = 1;
        stage = new Stage(*game, game->saveData);
        ball = new Pibo();
        ball->SetParent(stage);
        ball->board = stage;
        camera->board = stage;
        camera->ball = ball;
        Frame(); // begin play
    }
    void TearDown() override {
        ResetEngineState();
        DestroyAllContainers();
    }

    void Frame() {
        window.Frame();
        gpu.device.draws.clear();
    }

    // The stage intro: the level is shown; the ball's first tick on it loads its models and waits
    // for their hulls.
    void Enter(uint32_t level) {
        game->saveData.stage = static_cast<uint8_t>(level);
        game->phase = GamePhase::STAGE_INTRO;
        ASSERT_TRUE(stage->LoadLevel(level));
        ASSERT_FALSE(stage->levelRecords[level].empty()) << "no level file here; run from the runnable tree";
        Frame();
        ASSERT_TRUE(HullsReady(meshes, *stage, level)) << "a tick went by without the models' hulls";
        ball->Respawn();
        game->phase = GamePhase::PLAYING;
        stage->inputEnabled = true;
    }
    Outcome Play(const std::vector<Waypoint>& route, RoutePilot::Hands hands = RoutePilot::Hands::Mouse) {
        Outcome outcome;
        RoutePilot pilot(host, window, route, hands);
        for (; outcome.frames < kTimeLimitFrames; ++outcome.frames) {
            pilot.Steer(*stage, *ball);
            Frame();
            outcome.positions.push_back(ball->world.Translation());
            if (game->phase == GamePhase::STAGE_CLEARED) {
                outcome.cleared = true;
                ++outcome.frames;
                break;
            }
        }
        outcome.falls = pilot.falls;
        outcome.lastPosition = ball->local.Translation();
        outcome.lastWaypoint = pilot.next;
        return outcome;
    }

    TempFolder folder;
    ScopedRecordingDevice gpu;
    Meshes meshes;
    Game* game = nullptr;
    Gravity* gravity = nullptr;
    Camera* camera = nullptr;
    Stage* stage = nullptr;
    Pibo* ball = nullptr;
};

TEST_P(StageSolver, ClearsWithTheMouseAlone) {
    const uint32_t level = GetParam();
    const std::vector<Waypoint> route = ReadRoutes()[level];
    ASSERT_FALSE(route.empty()) << "no route for stage " << level;
    Enter(level);
    ASSERT_FALSE(HasFatalFailure());
    const Outcome outcome = Play(route);
    const float seconds = float(outcome.frames) / kFramesPerSecond;
    std::printf("stage %u: %s in %.2f s, %d fall(s)\n", level, outcome.cleared ? "cleared" : "NOT cleared",
                seconds, outcome.falls);
    EXPECT_TRUE(outcome.cleared) << "stuck at (" << outcome.lastPosition.x << ", " << outcome.lastPosition.y
                                 << ", " << outcome.lastPosition.z << ") heading for waypoint "
                                 << outcome.lastWaypoint;
    EXPECT_LE(seconds, level == 0 ? 20.0f : 45.0f) << "stage " << level << " takes too long";
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, StageSolver, ::testing::Range(0u, Stage::kLevelCount));

// The same route without the mouse: the arrow keys held while the board leans less than wanted, or
// the pad's left stick pushed as far as the lean needs.
struct HandsCase {
    const char* name;
    RoutePilot::Hands hands;
};

class StageSolverWithoutMouse : public StageSolver {
protected:
    void PlayWith(const HandsCase& c) {
        const uint32_t level = GetParam();
        Enter(level);
        ASSERT_FALSE(HasFatalFailure());
        const Outcome outcome = Play(ReadRoutes()[level], c.hands);
        const float seconds = float(outcome.frames) / kFramesPerSecond;
        std::printf("stage %u with the %s: %s in %.2f s, %d fall(s)\n", level, c.name,
                    outcome.cleared ? "cleared" : "NOT cleared", seconds, outcome.falls);
        EXPECT_TRUE(outcome.cleared) << c.name << ": stuck at (" << outcome.lastPosition.x << ", "
                                     << outcome.lastPosition.z << ") heading for waypoint "
                                     << outcome.lastWaypoint;
        EXPECT_LE(seconds, 30.0f) << c.name;
    }
};

TEST_P(StageSolverWithoutMouse, ClearsWithTheKeysAlone) {
    PlayWith({"keys", RoutePilot::Hands::Keys});
}

TEST_P(StageSolverWithoutMouse, ClearsWithTheStickAlone) {
    PlayWith({"stick", RoutePilot::Hands::Stick});
}

INSTANTIATE_TEST_SUITE_P(FirstStage, StageSolverWithoutMouse, ::testing::Values(0u));

// The solver's run of every shipped stage, recorded as the game records a run, then rolled again by a
// ghost alone on its own board: it reaches the goal on exactly the recorded tick, on the recorded
// ball's spot at every tick, whatever the stage's own board does meanwhile.
class GhostReplay : public StageSolver {};

TEST_P(GhostReplay, ReachesTheGoalOnTheRecordedTickOnTheRecordedPath) {
    const uint32_t level = GetParam();
    Enter(level);
    ASSERT_FALSE(HasFatalFailure());
    const Outcome outcome = Play(ReadRoutes()[level]);
    ASSERT_TRUE(outcome.cleared);
    const RecordedRun run = game->run.Run();
    ASSERT_EQ(run.ticks.size(), outcome.positions.size());
    EXPECT_EQ(game->records.best[level], run) << "a first clear is the best";

    // The player's board is elsewhere: the ghost does not roll on it.
    stage->tiltX = -0.6f;
    stage->tiltY = 0.4f;
    stage->ApplyTilt();
    GhostBall ghost(*stage, run);
    for (size_t tick = 0; tick < run.ticks.size(); ++tick) {
        ASSERT_FALSE(ghost.Finished()) << "at the goal before tick " << tick;
        ghost.Advance();
        const Vector3 at = ghost.world.Translation();
        const Vector3& recorded = outcome.positions[tick];
        ASSERT_TRUE(at == recorded) << "tick " << tick << ": (" << at.x << ", " << at.y << ", " << at.z
                                    << ") instead of (" << recorded.x << ", " << recorded.y << ", "
                                    << recorded.z << ")";
    }
    EXPECT_TRUE(ghost.Finished());
    EXPECT_FALSE(ghost.Shown()) << "hidden at the goal";
    ghost.Advance();
    EXPECT_EQ(ghost.TicksPlayed(), run.ticks.size()) << "nothing after the run";
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, GhostReplay, ::testing::Range(0u, Stage::kLevelCount));

// A ghost that rolls all the way to the goal while the player's ball lies still: the stage is not
// cleared, nothing is raised, and the player's ball lies exactly as it lies without a ghost.
TEST_F(StageSolver, GhostTriggersNothing) {
    Enter(0);
    ASSERT_FALSE(HasFatalFailure());
    const Outcome recorded = Play(ReadRoutes()[0]);
    ASSERT_TRUE(recorded.cleared);
    const RecordedRun run = game->run.Run();
    // What the clear has set going (levelling, the close-up, the result's kick) plays out first.
    for (int frame = 0; frame < 3 * kFramesPerSecond; ++frame) {
        Frame();
    }
    int goals = 0;
    Pibo::reachedGoal.Bind([&goals] { ++goals; });

    auto lieStill = [&](bool withGhost) {
        stage->tiltX = 0;
        stage->tiltY = 0;
        stage->dragging = false;
        stage->ApplyTilt();
        ball->Respawn();
        game->phase = GamePhase::PLAYING;
        game->ghost = withGhost ? std::make_unique<GhostBall>(*stage, run) : nullptr;
        std::vector<Vector3> positions;
        for (size_t tick = 0; tick < run.ticks.size() + 60; ++tick) {
            Frame();
            positions.push_back(ball->world.Translation());
        }
        return positions;
    };
    const std::vector<Vector3> alone = lieStill(false);
    DebugRecorder debugLog;
    const std::vector<Vector3> withGhost = lieStill(true);
    const std::string said = debugLog.Text();

    ASSERT_NE(game->ghost, nullptr);
    EXPECT_TRUE(game->ghost->Finished()) << "the ghost reached the goal";
    EXPECT_EQ(goals, 0);
    EXPECT_EQ(game->phase, GamePhase::PLAYING);
    EXPECT_EQ(said, "") << "nothing to say either";
    EXPECT_EQ(withGhost, alone);
    game->ghost.reset();
}

} // namespace
