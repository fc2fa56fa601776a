/*
 * Creates the world's objects and links them: the ball and the camera both get the stage as their
 * board, and the camera also gets the ball. BuildWorld must run before the stage's level is
 * loaded.
 */
#include "game/GameWorld.h"

#include "base/Debug.h"
#include "engine/EngineState.h"
#include "game/VolumeKeys.h"
#include "render/Camera.h"
#include "render/TextureLoader.h"
#include "render/Textures.h"
#include "stage/Stage.h"
#include "ui/DayNightCycleSkyBoxController.h"
#include "world/Gravity.h"
#include "world/Pibo.h"

#include <memory>

namespace {

constexpr const char* kEnvironmentMapPath = "resources/textures/ReflectMap.dds";

// The texture registry lives until exit, in the engine state; each start-up replaces it.
struct HeldTextures {
    std::unique_ptr<Textures> registry;
};

} // namespace

void BuildWorld(const PlayState& play, const SaveData& saveData) {
    // Made before the textures below are created.
    Engine().Held<HeldTextures>().registry = std::make_unique<Textures>();
    new Gravity();
    Camera* camera = Camera::Create();
    new VolumeKeys();
    CreateSkyWithBar(saveData);
    auto* stage = new Stage(play, saveData);
    stage->envCubeMap = CreateCubeTextureFromFile(kEnvironmentMapPath);
    // The title comes first; input is turned on when a countdown starts.
    stage->inputEnabled = false;
    stage->dragging = false;

    auto* ball = new Pibo();
    ball->board = stage;
    camera->board = stage;
    camera->ball = ball;
    // On failure the ball is still linked to board and camera, but gets no parent and no texture.
    if (!ball->LoadModel(Pibo::kModelPath)) {
        DebugOutput("BuildWorld: the ball's model could not be read\n");
        return;
    }
    ball->SetParent(stage); // keeps its world position
    ball->texture = CreateTextureFromFile(Pibo::kReflectionTexturePath);
}

void RespawnBall() {
    // Delayed calls may come when no ball exists; they then do nothing.
    if (Pibo::Instance != nullptr) {
        Pibo::Instance->Respawn();
    }
}
