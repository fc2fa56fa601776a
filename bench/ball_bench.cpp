// The ball's step on a crowded level: 200 boxes and 10 models whose hulls are ready, the ball
// rolling over a tilted board. Run from build/<preset>/bin so the model file is found.
#include "engine/EngineState.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "game/Game.h"
#include "platform/ScriptedHost.h"
#include "render/Meshes.h"
#include "render/support/RecordingDevice.h"
#include "stage/Stage.h"
#include "storage/ContentCatalog.h"
#include "support/HostWindow.h"
#include "world/CreateActor.h"
#include "world/Gravity.h"
#include "world/Pibo.h"
#include "world/XModel.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr const char* kModelId = "bench_pyramid";
constexpr int kBoxes = 200;
constexpr int kModels = 10;

Matrix Placement(float x, float y, float z, float sx, float sy, float sz) {
    return MatrixScaling(sx, sy, sz) * MatrixTranslation(x, y, z);
}

// The world of a level in play with its contacts ready; torn down with the registry.
class CrowdedLevel : ScriptedHostAndWindow {
public:
    CrowdedLevel() {
        folder = std::filesystem::temp_directory_path() / "pibo-ball-bench";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "pyramid.txt")
            << "id=" << kModelId << "\ntype=X_MODEL\nx-path=pyramid.x\ncolor=#FFFFFFFF\n";
        catalog = std::make_unique<ContentCatalog>(folder.string(), (folder / "contents.PIBO").string());
        ContentCatalog::Instance = catalog.get();
        Meshes::Instance = &meshes;
        meshes.BuildBoxMesh();

        game = new Game();
        game->phase = GamePhase::PLAYING;
        new Gravity();
        stage = new Stage(*game, game->saveData);
        ball = new Pibo();
        ball->SetParent(stage);
        ball->board = stage;
        window.Frame(); // begin play

        auto place = [&](uint8_t type, const Matrix& local, const char* name) {
            stage->levelActors[0].push_back(CreateActor(type, &local.m[0][0], stage, name));
        };
        place(uint8_t(ActorType::CUBE), Placement(0, -0.5f, 0, 40, 1, 40), "");
        // Low blocks over the whole board, in a grid with lanes the ball can roll along.
        for (int i = 1; i < kBoxes; ++i) {
            const float x = float(i % 14) * 2.8f - 18.2f;
            const float z = float(i / 14) * 2.8f - 18.2f;
            place(uint8_t(ActorType::CUBE), Placement(x, 0.25f, z, 1, 0.5f, 1), "");
        }
        for (int i = 0; i < kModels; ++i) {
            place(uint8_t(ActorType::X_MODEL), Placement(float(i) * 3.5f - 16, 0.5f, 1.4f, 1, 1, 1),
                  kModelId);
            models.push_back(dynamic_cast<XModel*>(stage->levelActors[0].back()));
        }
        ready = WaitForHulls();
    }
    ~CrowdedLevel() {
        ResetEngineState();
        Meshes::Instance = nullptr;
        ContentCatalog::Instance = nullptr;
        std::filesystem::remove_all(folder);
    }

    // Each model actor loads its own mesh entry on its first draw; a worker builds its hull.
    bool WaitForHulls() {
        for (XModel* model : models) {
            model->Draw(nullptr);
        }
        for (int tries = 0; tries < 1000; ++tries) {
            const bool allReady = std::all_of(models.begin(), models.end(), [&](XModel* model) {
                return meshes.GetConvexHull(model->entry.modelPath.c_str()) != nullptr;
            });
            if (allReady) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Keeps the ball moving over the blocks: a slow circling tilt, and back to the middle when it
    // leaves the board. The board turns every 30th frame, so the figure stays the ball's own.
    void Steer(int frame) {
        if (frame % 30 == 0) {
            stage->tiltX = 0.3f * std::sin(float(frame) * 0.01f);
            stage->tiltY = 0.3f * std::cos(float(frame) * 0.013f);
            stage->ApplyTilt();
        }
        const Vector3 at = ball->local.Translation();
        if (std::fabs(at.x) > 19 || std::fabs(at.z) > 19 || at.y < -1) {
            ball->local.SetRow(3, {0, 1, 0});
            ball->UpdateWorldFromLocal();
            ball->velocity = {};
        }
    }

    bool ready = false;
    Pibo* ball = nullptr;
    Stage* stage = nullptr;

private:
    std::filesystem::path folder;
    std::unique_ptr<ContentCatalog> catalog;
    std::vector<XModel*> models;
    ScopedRecordingDevice gpu;
    Meshes meshes;
    Game* game = nullptr;
};

void BM_BallStepOnACrowdedLevel(benchmark::State& state) {
    CrowdedLevel level;
    if (!level.ready) {
        state.SkipWithError("the model's hull was not built (run from build/<preset>/bin)");
        return;
    }
    int frame = 0;
    float travel = 0;
    for (auto _ : state) {
        level.Steer(frame++);
        const Vector3 before = level.ball->local.Translation();
        level.ball->EventTick(1.0f / 60);
        travel += Length(level.ball->local.Translation() - before);
    }
    state.counters["actors"] = double(level.stage->levelActors[0].size());
    // Shows the ball really rolled through the crowd rather than resting somewhere empty.
    state.counters["travel_per_frame"] = double(travel) / double(frame);
}
BENCHMARK(BM_BallStepOnACrowdedLevel)->Unit(benchmark::kMicrosecond);

} // namespace
