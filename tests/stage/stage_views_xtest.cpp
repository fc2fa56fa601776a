// Every shipped stage as play begins, drawn on the real device from the camera's opening view: the
// sky, the board with its catalogue look, the flag and the ball. Each picture is saved beside the
// build (screens/shipped-stage-N.png) to be looked at; the ball must show where it waits above the start.
#include "engine/EngineState.h"
#include "engine/Window.h"
#include "game/FrameRenderer.h"
#include "game/Game.h"
#include "game/GameWorld.h"
#include "render/BackgroundTexture.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/HLSL.h"
#include "render/Meshes.h"
#include "render/support/Fixtures.h"
#include "render/support/GlScene.h"
#include "stage/Stage.h"
#include "storage/ContentCatalog.h"
#include "storage/VC_Obj.h"
#include "support/Effects.h"
#include "support/HostWindow.h"
#include "world/Gravity.h"
#include "world/Pibo.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 360;

Vector3 ScreenPoint(const Vector3& world) {
    const Matrix toClip = Camera::Instance->view * Camera::Instance->projection;
    const Vector3 clip = Vec3TransformCoord(world, toClip);
    return {(clip.x + 1) * 0.5f * kWidth, (1 - clip.y) * 0.5f * kHeight, clip.z};
}

TEST(StageViews, EveryStageShowsItsBoardAndTheBallFromTheOpeningView) {
    GlScene scene{kWidth, kHeight};
    ASSERT_TRUE(scene.Ready()) << scene.Error();
    WindowInUse inUse;
    Window& window = inUse.window;
    window.width = kWidth;
    window.height = kHeight;
    LoadEffects({"SKYBOX", "ACTOR", "PIBO"});
    ContentCatalog::Create();
    Meshes meshes;
    meshes.BuildBoxMesh();
    Game* game = new Game();
    game->phase = GamePhase::PLAYING;
    game->saveData.skyBoxCycleMode = uint8_t(SkyCycleMode::USER_PREFERENCE);
    game->saveData.skyBoxSlide = 2; // mid-morning
    BuildWorld(*game, game->saveData);
    WaitForBackgroundTextures(); // the sky's pictures are taken as it draws
    DayNightCycleSkyBox* sky = DayNightCycleSkyBox::Instance;
    ASSERT_NE(sky, nullptr);
    sky->EventBeginPlay();
    for (int i = 0; i < 400; ++i) {
        sky->EventTick(1.0f / 60.0f);
    }
    Stage* stage = Stage::Instance;
    stage->EventBeginPlay();
    Camera* camera = Camera::Instance;
    camera->eye = camera->homeEye;
    camera->target = {0, 0, 0};
    camera->ApplyMatrices();

    const std::filesystem::path folder = std::filesystem::path(PIBO_RUNTIME_DIR).parent_path() / "screens";
    std::filesystem::create_directories(folder);
    for (uint32_t level = 0; level < Stage::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        game->saveData.stage = uint8_t(level);
        stage->LoadLevel(level);
        stage->ApplyTilt();
        Pibo::Instance->Respawn();
        sky->EventTick(1.0f / 60.0f);
        scene.Clear(0xFF000000u);
        stage->EventTick(1.0f / 60.0f);
        RenderScene();
        const Image picture = scene.Picture();
        WritePng((folder / ("shipped-stage-" + std::to_string(level) + ".png")).string(), picture);

        // The ball's centre is drawn with the ball: without it the pixel there changes.
        const Vector3 ball = ScreenPoint(Pibo::Instance->world.Translation());
        ASSERT_TRUE(ball.x >= 0 && ball.x < kWidth && ball.y >= 0 && ball.y < kHeight);
        const uint32_t withBall = picture.At(uint32_t(ball.x), uint32_t(ball.y));
        Pibo::Instance->local.SetRow(3, {0, -500, 0}); // the board carries the ball by its local place
        Pibo::Instance->UpdateWorldFromLocal();
        scene.Clear(0xFF000000u);
        stage->EventTick(1.0f / 60.0f);
        RenderScene();
        EXPECT_NE(scene.Pixel(uint32_t(ball.x), uint32_t(ball.y)), withBall);
    }
    ResetEngineState();
    DestroyAllContainers();
}

} // namespace
