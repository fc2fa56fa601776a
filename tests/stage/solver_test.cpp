// Plays every shipped stage through the real world objects, frame by frame at 60 frames per second,
// with nothing but what a player has: the left mouse button held down and moved, or for the first
// stage the arrow keys alone. The route pilot steers the ball along the stage's waypoints
// (tests/stage/routes.txt). Each stage must be cleared within the 60-second limit.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "game/Game.h"
#include "platform/ScriptedHost.h"
#include "render/Camera.h"
#include "render/HLSL.h"
#include "render/Meshes.h"
#include "render/support/RecordingDevice.h"
#include "stage/Stage.h"
#include "stage/support/RoutePilot.h"
#include "storage/ContentCatalog.h"
#include "world/GoalPoint.h"
#include "world/Gravity.h"
#include "world/Pibo.h"
#include "world/StartPoint.h"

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
};

// The world as the game runs it in play, on a device that records instead of drawing: the effects,
// the box mesh and the models (loaded with their hulls by the ball's first tick on them), game mode,
// gravity, camera, stage with its goal flag and the ball, ticking in that order.
class StageSolver : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override {
        SetHost(&host);
        Window::Instance = &window;
        window.hasFocus = true;
        inputAllowed = true;
        ContentCatalog::Create();
        meshes.BuildBoxMesh();
        for (const char* name : {"DayNightCycleSkyBox|SKYBOX", "Actor|ACTOR", "Pibo|PIBO"}) {
            const std::string entry = name;
            const size_t bar = entry.find('|');
            new HLSL("resources/shader/" + entry.substr(0, bar) + ".glfx", entry.substr(bar + 1));
        }
        game = new Game();
        gravity = new Gravity();
        camera = Camera::Create();
        camera->mode = 1;
        stage = new Stage();
        ball = new Pibo();
        ball->SetParent(stage);
        ball->board = stage;
        camera->board = stage;
        camera->ball = ball;
        Frame(); // begin play
    }
    void TearDown() override {
        GameObject::DestroyAll();
        ResetInputState();
        inputAllowed = false;
        Window::Instance = nullptr;
        SetHost(nullptr);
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

    ScopedRecordingDevice gpu;
    Meshes meshes;
    ScriptedHost host;
    Window window;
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

} // namespace
