// A small level in play on the real device, seen from the play camera: the board, textured boxes,
// the ball, the waving goal flag, and the ball's outline shining through a wall that hides it.
// The pictures are kept beside the build (screens/stage-*.png).
#include "engine/EngineState.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "game/Game.h"
#include "game/GameWorld.h"
#include "platform/ScriptedHost.h"
#include "render/BackgroundTexture.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/HLSL.h"
#include "render/Meshes.h"
#include "render/Particle.h"
#include "render/support/Fixtures.h"
#include "render/support/GlScene.h"
#include "stage/Stage.h"
#include "storage/ContentCatalog.h"
#include "storage/VC_Obj.h"
#include "support/Effects.h"
#include "support/HostWindow.h"
#include "support/TempFolder.h"
#include "world/Actor.h"
#include "world/CreateActor.h"
#include "world/GoalFlag.h"
#include "world/Pibo.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 360;
constexpr uint32_t kSky = 0xFF000000u;

struct Pixel {
    int x;
    int y;
};

float Brightness(uint32_t argb) {
    return float(Red(argb) + Green(argb) + Blue(argb)) / 3.0f;
}

class StageScene : public ::testing::Test, protected ScriptedHostAndWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.Ready()) << scene.Error();
        WriteCatalogue();
        catalog =
            std::make_unique<ContentCatalog>(folder.root.string(), (folder.root / "contents.PIBO").string());
        ContentCatalog::Instance = catalog.get();
        // The real device draws; the scripted host runs the frames at a fixed 60 per second.
        window.width = kWidth;
        window.height = kHeight;
        meshes.BuildBoxMesh();
        LoadAllEffects();
        game = new Game();
        game->phase = GamePhase::PLAYING;
        // A fixed mid-morning sky, not the clock's: the lighting decides what the pixels show.
        game->saveData.skyBoxCycleMode = uint8_t(SkyCycleMode::USER_PREFERENCE);
        game->saveData.skyBoxSlide = 2;
        BuildWorld(*game, game->saveData);
        WaitForBackgroundTextures(); // the sky's pictures are taken as it draws
        stage = Stage::Instance;
        ball = Pibo::Instance;
        camera = Camera::Instance;
        ASSERT_NE(ball, nullptr);
        camera->mode = 1; // following the board, as in play

        Place(ActorType::CUBE, {0, -0.5f, 0}, {14, 1, 14}, "floor");
        Place(ActorType::CUBE, {-4, 0.75f, 2}, {2, 1.5f, 2}, "crate");
        Place(ActorType::CUBE, {0, 1.25f, -1.5f}, {6, 2.5f, 0.5f}, "wall");
        Place(ActorType::GOAL_POINT, {4, 0.5f, 4}, {1, 1, 1}, "");
    }
    void TearDown() override {
        ResetEngineState();
        DestroyAllContainers();
        ContentCatalog::Instance = nullptr;
    }

    void WriteCatalogue() const {
        std::ofstream(folder.root / "floor.txt")
            << "id=floor\ntype=CUBE\ncube-type=TEXTURED\ntex0=wood-planks.png\ncolor=#FFFFFFFF\n";
        std::ofstream(folder.root / "crate.txt")
            << "id=crate\ntype=CUBE\ncube-type=TEXTURED\ntex0=brick.png\ncolor=#FFFFFFFF\n";
        std::ofstream(folder.root / "wall.txt") << "id=wall\ntype=CUBE\ncube-type=COLORED\ncolor=#FFCC2020\n";
    }

    void Place(ActorType type, const Vector3& at, const Vector3& size, const char* name) {
        const Matrix local = MatrixScaling(size.x, size.y, size.z) * MatrixTranslation(at.x, at.y, at.z);
        stage->levelActors[0].push_back(CreateActor(uint8_t(type), &local.m[0][0], stage, name));
    }

    void PutBall(const Vector3& at) {
        ball->local.SetRow(3, at);
        ball->UpdateWorldFromLocal();
        ball->velocity = {};
    }

    // Runs frames, then draws one more on a cleared picture and keeps it.
    void Run(int frames, const char* name) {
        for (int i = 0; i < frames; ++i) {
            window.Frame();
        }
        scene.Clear(kSky);
        window.Frame();
        picture = scene.Picture();
        const std::filesystem::path screens =
            std::filesystem::path(PIBO_RUNTIME_DIR).parent_path() / "screens";
        std::filesystem::create_directories(screens);
        WritePng((screens / (std::string("stage-") + name + ".png")).string(), picture);
    }

    // Where a point of the world lands in the picture.
    Pixel Project(const Vector3& p) const {
        const Vector3 ndc = Vec3TransformCoord(p, camera->view * camera->projection);
        return {int((ndc.x + 1) * 0.5f * kWidth), int((1 - ndc.y) * 0.5f * kHeight)};
    }
    uint32_t At(const Pixel& p) const { return picture.At(uint32_t(p.x), uint32_t(p.y)); }
    // How much the picture varies in a square around p: a texture shows detail, a flat colour none.
    float Detail(const Pixel& p, int half) const {
        float low = 255;
        float high = 0;
        for (int y = p.y - half; y <= p.y + half; ++y) {
            for (int x = p.x - half; x <= p.x + half; ++x) {
                const float b = Brightness(picture.At(uint32_t(x), uint32_t(y)));
                low = std::min(low, b);
                high = std::max(high, b);
            }
        }
        return high - low;
    }

    GlScene scene{kWidth, kHeight};
    TempFolder folder;
    std::unique_ptr<ContentCatalog> catalog;
    Meshes meshes;
    Game* game = nullptr;
    Stage* stage = nullptr;
    Pibo* ball = nullptr;
    Camera* camera = nullptr;
    Image picture;
};

TEST_F(StageScene, PlayCameraShowsBoardBoxesBallAndFlag) {
    PutBall({0, 0.48f, -4}); // in the open, nearer the camera than the wall
    Run(90, "play");
    ASSERT_GT(camera->eye.y, 10.0f) << "the camera looks down on the board";

    const Pixel board = Project({4, 0, -4});
    EXPECT_NE(At(board), kSky);
    EXPECT_GT(Detail(board, 6), 12.0f) << "the floor shows its planks";
    const Pixel crateTop = Project({-4, 1.5f, 2});
    EXPECT_GT(Detail(crateTop, 4), 12.0f) << "the crate shows its bricks";
    const uint32_t wall = At(Project({2, 2.5f, -1.5f}));
    EXPECT_GT(Red(wall), Green(wall) + 60) << std::hex << wall;

    const uint32_t ballCentre = At(Project(ball->world.Translation()));
    EXPECT_NE(ballCentre, At(Project(ball->world.Translation() + Vector3{1.2f, -0.48f, 0})))
        << "the ball stands out from the floor beside it";
    EXPECT_NE(ballCentre, kSky);

    // The flag hangs from the top of the pole and waves: its pixels change within a quarter cycle.
    ASSERT_NE(GoalFlag::Instance, nullptr);
    const Pixel flag = Project(GoalFlag::Instance->world.Translation());
    const Image before = picture;
    Run(18, "play-later");
    int changed = 0;
    for (int y = flag.y - 30; y <= flag.y + 30; ++y) {
        for (int x = flag.x - 30; x <= flag.x + 30; ++x) {
            changed += before.At(uint32_t(x), uint32_t(y)) != picture.At(uint32_t(x), uint32_t(y));
        }
    }
    EXPECT_GT(changed, 20) << "the flag waves";
}

TEST_F(StageScene, BallBehindAWallShinesThroughIt) {
    PutBall({0, 0.48f, 0}); // just behind the wall seen from the camera
    Run(90, "highlight");
    const Vector3 centre = ball->world.Translation();
    const Pixel throughWall = Project(centre);
    const Pixel plainWall = Project({2.2f, 2.5f, -1.5f});
    // Make sure the wall really is in front of the ball on screen.
    ASSERT_LT(Length(camera->eye - Vector3{0, 2.5f, -1.5f}), Length(camera->eye - centre));
    const uint32_t glow = At(throughWall);
    const uint32_t wall = At(plainWall);
    EXPECT_GT(Green(glow) + Blue(glow), Green(wall) + Blue(wall) + 80)
        << std::hex << "glow " << glow << " wall " << wall;

    // Without the wall between them the ball is drawn plainly, with no glow around it.
    PutBall({0, 0.48f, -4});
    Run(1, "no-highlight");
    const uint32_t sameWallSpot = At(throughWall);
    EXPECT_LT(Green(sameWallSpot) + Blue(sameWallSpot), Green(glow) + Blue(glow) - 80)
        << std::hex << sameWallSpot;
}

TEST_F(StageScene, ClearShowsThePaperShowerBurstingFromTheFlag) {
    PutBall({0, 0.48f, -4});
    Run(30, "before-clear");
    game->CustomEvent_StageCleared();
    // The result comes 2000 ms after the goal; the pieces then fly for a few frames.
    Run(140, "clear");
    ASSERT_FALSE(Particle::Bursts.empty()) << "the clear result emitted a burst";
    const Image withShower = picture;

    // The same frame without the pieces: what differs is the shower.
    Particle::ReleaseAll();
    Run(0, "clear-without-shower");
    int differing = 0;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            differing += withShower.At(x, y) != picture.At(x, y);
        }
    }
    EXPECT_GT(differing, 300) << "paper pieces cover a visible part of the picture";
}

} // namespace
