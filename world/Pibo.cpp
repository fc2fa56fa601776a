/*
 * Gives the rolling ball its look and its place in the tick. LoadModel fills the mesh and
 * materials that DrawAt later draws, while SetParametersAt feeds the effect; both drawing helpers
 * take the matrix to use, so another ball can share them. EventTick raises playTick, then runs
 * RollingBall::Step, which calls back into ReachedGoal when the ball touches the goal in play.
 */
#include "world/Pibo.h"

#include "engine/PlayState.h"
#include "platform/GpuDevice.h"
#include "render/Effect.h"
#include "render/LightColor.h"
#include "render/Mesh.h"
#include "render/Meshes.h"
#include "render/Textures.h"
#include "world/GoalFlag.h"

#include <memory>
#include <optional>

Pibo* Pibo::Instance = nullptr;

namespace {

constexpr float kGoalBounce = 12.0f;

} // namespace

Pibo::Pibo() {
    objectType = ObjectType::Ball;
    Instance = this;
    world.SetRow(3, {0, 5, 0});
    UpdateLocalFromWorld(true);
    AttachEffect("PIBO");
}

Pibo::~Pibo() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

bool Pibo::LoadModel(const char* path) {
    std::string error;
    std::optional<ModelData> model = LoadModelFile(path, error);
    if (!model) {
        return false;
    }
    // A failed creation leaves mesh null, and DrawAt then draws nothing; a failed read above
    // returns before the loaded model is touched.
    mesh = CreateModelMesh(*model);
    if (mesh == nullptr) {
        return false;
    }
    materials = std::move(model->materials);
    materialCount = uint32_t(materials.size());
    return true;
}

void Pibo::SetEffectParameters(Effect* drawing) {
    SetParametersAt(drawing, world, {1, 1, 1, 1});
}

bool Pibo::Draw(Effect*) {
    DrawAt(world);
    return true;
}

void Pibo::SetParametersAt(Effect* drawing, const Matrix& placed, const Vector4& tint) {
    SetCameraMatrices();
    if (drawing == nullptr) {
        return;
    }
    const Vector3 position = placed.Translation();
    drawing->SetMatrix("mat_LocalWorld", placed);
    // The row lengths are the axis scales, so rotation drops out: rows of length 2, however
    // turned, give a scale of 2 at the same position.
    drawing->SetMatrix("mat_LocalWorld_NoRotation",
                       MatrixScaling(Length(placed.Row(0)), Length(placed.Row(1)), Length(placed.Row(2))) *
                           MatrixTranslation(position.x, position.y, position.z));
    lightColor = GlobalLightColor();
    drawing->SetVector("lightColor", lightColor);
    drawing->SetVector("mulColor", tint);
    drawing->SetTexture("tex_Diffuse", texture.get());
    drawing->SetTechnique("Main");
}

void Pibo::DrawAt(const Matrix& placed) {
    if (mesh == nullptr) {
        return;
    }
    GpuDevice& device = GetDevice();
    device.SetTransform(TransformKind::World, placed);
    device.SetTexture(0,
                      Textures::Instance != nullptr ? Textures::Instance->Get(kSurfaceTexturePath) : nullptr);
    for (uint32_t i = 0; i < materialCount; ++i) {
        device.SetMaterial(materials[i].material);
        mesh->DrawSubset(i);
    }
}

void Pibo::EventTick(float) {
    // Read once, so a phase change made by a handler during this tick does not alter the checks
    // below.
    const GamePhase phase = CurrentPhase();
    if (!IsFrozenPhase(phase)) {
        if (phase == GamePhase::PLAYING && playTick.IsBound()) {
            playTick();
        }
        Step(phase);
    }
    // After the goal the ball keeps hopping on it.
    if ((phase == GamePhase::STAGE_CLEARED || phase == GamePhase::CONGRATULATION) &&
        GoalFlag::Instance != nullptr && world._42 <= GoalFlag::Instance->world._42 - 1.0f) {
        // Step has already moved the ball, so the kick shows in the next step. With the goal at
        // height 3 it fires at 2 or lower, replacing the velocity.
        Kick(kGoalBounce);
    }
}

void Pibo::ReachedGoal() {
    reachedGoal();
    Kick(kGoalKick);
}
