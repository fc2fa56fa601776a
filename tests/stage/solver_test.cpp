// Plays every shipped stage through the real world objects, frame by frame at 60 frames per second,
// with nothing but what a player has: the left mouse button held down and moved. A controller per
// stage steers the ball along waypoints (tests/stage/routes.txt) by tilting the board from the
// ball's position and speed. Each stage must be cleared within the 60-second limit.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "game/Game.h"
#include "platform/ScriptedHost.h"
#include "platform/VirtualKey.h"
#include "render/Camera.h"
#include "render/HLSL.h"
#include "render/Meshes.h"
#include "render/support/RecordingDevice.h"
#include "stage/Stage.h"
#include "storage/ContentCatalog.h"
#include "world/Actor.h"
#include "world/GoalPoint.h"
#include "world/Gravity.h"
#include "world/Pibo.h"
#include "world/StartPoint.h"
#include "world/XModel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kTimeLimitFrames = 60 * kFramesPerSecond;
constexpr float kTiltPerPixel = 0.002f;

struct Waypoint {
    float x = 0;
    float z = 0;
    float speed = 0.1f; // wanted speed towards it, units per frame
    float reach = 0.9f; // counts as passed within this distance
};

// One route per stage: "stage N" starts it, then one waypoint a line: x z [speed [reach]].
std::vector<std::vector<Waypoint>> ReadRoutes() {
    std::vector<std::vector<Waypoint>> routes(Stage::kLevelCount);
    std::ifstream file(std::string(PIBO_SOURCE_DIR) + "/tests/stage/routes.txt");
    std::string line;
    std::vector<Waypoint>* route = nullptr;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) {
            continue;
        }
        if (first == "stage") {
            uint32_t stage = 0;
            words >> stage;
            route = stage < routes.size() ? &routes[stage] : nullptr;
            continue;
        }
        Waypoint point;
        point.x = std::stof(first);
        words >> point.z;
        if (float speed; words >> speed) {
            point.speed = speed;
            if (float reach; words >> reach) {
                point.reach = reach;
            }
        }
        if (route != nullptr) {
            route->push_back(point);
        }
    }
    return routes;
}

// The player's hand on the mouse: one drag held from the middle of the viewport, the cursor moved so
// that the board leans as wanted. The cursor stays on the screen, so the reach is limited.
class Hand {
public:
    Hand(ScriptedHost& host, const Window& window) : host(host), window(window) {}

    // Presses at the middle; the board's tilt at that moment is where the drag starts from.
    void Press(const Stage& stage) {
        pressedAt = {int32_t(window.width / 2), int32_t(window.height / 2)};
        host.MoveCursor(pressedAt.x, pressedAt.y);
        baseX = stage.tiltX;
        baseY = stage.tiltY;
        host.Press(vk::LeftButton);
        holding = true;
    }
    void Release() {
        host.Release(vk::LeftButton);
        holding = false;
    }
    // Moves the held cursor to where the drag gives the wanted tilt (dragging up leans forward).
    void Lean(float tiltX, float tiltY) {
        const int32_t x = pressedAt.x + int32_t(std::lround((tiltX - baseX) / kTiltPerPixel));
        const int32_t y = pressedAt.y - int32_t(std::lround((tiltY - baseY) / kTiltPerPixel));
        host.MoveCursor(std::clamp(x, 0, int32_t(window.width) - 1),
                        std::clamp(y, 0, int32_t(window.height) - 1));
    }
    bool holding = false;

private:
    ScriptedHost& host;
    const Window& window;
    ClientPoint pressedAt;
    float baseX = 0;
    float baseY = 0;
};

struct Outcome {
    bool cleared = false;
    int frames = 0;
    int falls = 0;
    Vector3 lastPosition;
    size_t lastWaypoint = 0;
};

// The world as the game runs it in play, on a device that records instead of drawing: the effects,
// the box mesh and the models (drawn by the scene pass, which loads them and starts their hulls),
// game mode, gravity, camera, stage with its goal flag and the ball, ticking in that order.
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

    // The stage intro: the level is shown and its models are loaded; play starts once their hulls
    // are ready, as the camera's move down to the board gives them time to be in the game.
    void Enter(uint32_t level) {
        game->saveData.stage = static_cast<uint8_t>(level);
        game->phase = GamePhase::STAGE_INTRO;
        ASSERT_TRUE(stage->LoadLevel(level));
        ASSERT_FALSE(stage->levelRecords[level].empty()) << "no level file here; run from the runnable tree";
        Frame();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!HullsReady(level)) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "model hulls never became ready";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
        ball->Respawn();
        game->phase = GamePhase::PLAYING;
        stage->inputEnabled = true;
    }
    bool HullsReady(uint32_t level) {
        for (Actor* actor : stage->levelActors[level]) {
            if (auto* model = dynamic_cast<XModel*>(actor);
                model != nullptr && meshes.GetConvexHull(model->entry.modelPath.c_str()) == nullptr) {
                return false;
            }
        }
        return true;
    }

    Outcome Play(const std::vector<Waypoint>& route) {
        Outcome outcome;
        Hand hand(host, window);
        size_t next = 0;
        Vector3 previous = ball->local.Translation();
        bool fallen = false;
        float lagX = 0; // what the lean adds for a ball that stays slower than wanted
        float lagZ = 0;
        for (; outcome.frames < kTimeLimitFrames; ++outcome.frames) {
            const Vector3 p = ball->local.Translation();
            const Vector3 v = p - previous; // per frame, in the board's frame
            previous = p;
            if (p.y < -2 && !fallen) {
                fallen = true; // off the board: the route starts again from the respawn
                ++outcome.falls;
                next = 0;
                lagX = lagZ = 0;
            }
            if (fallen && p.y > -2) {
                fallen = false;
            }
            if (!hand.holding || !stage->dragging) {
                // A fall levels the board and ends the drag: let go and take hold again.
                if (hand.holding) {
                    hand.Release();
                } else {
                    hand.Press(*stage);
                }
                Frame();
                continue;
            }
            while (next + 1 < route.size() && Distance(p, route[next]) < route[next].reach) {
                ++next;
            }
            const Waypoint& w = route[next];
            const float dx = w.x - p.x;
            const float dz = w.z - p.z;
            const float distance = std::sqrt(dx * dx + dz * dz);
            const float speed = std::min(w.speed, 0.02f + 0.05f * distance);
            const float wantX = distance > 0 ? dx / distance * speed : 0;
            const float wantZ = distance > 0 ? dz / distance * speed : 0;
            constexpr float kGain = 12.0f;
            constexpr float kMaxTilt = 0.7f;
            // Leaning harder while the ball keeps lagging gets it up slopes that match the plain lean.
            lagX = std::clamp(lagX * 0.97f + (wantX - v.x) * 0.4f, -0.5f, 0.5f);
            lagZ = std::clamp(lagZ * 0.97f + (wantZ - v.z) * 0.4f, -0.5f, 0.5f);
            hand.Lean(std::clamp((wantX - v.x) * kGain + lagX, -kMaxTilt, kMaxTilt),
                      std::clamp((wantZ - v.z) * kGain + lagZ, -kMaxTilt, kMaxTilt));
            Frame();
            if (game->phase == GamePhase::STAGE_CLEARED) {
                outcome.cleared = true;
                ++outcome.frames;
                break;
            }
        }
        outcome.lastPosition = ball->local.Translation();
        outcome.lastWaypoint = next;
        return outcome;
    }
    static float Distance(const Vector3& p, const Waypoint& w) { return std::hypot(w.x - p.x, w.z - p.z); }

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

} // namespace
