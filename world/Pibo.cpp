#include "world/Pibo.h"

#include "engine/PlayState.h"
#include "engine/TickClock.h"
#include "platform/GpuDevice.h"
#include "render/Effect.h"
#include "render/LightColor.h"
#include "render/Mesh.h"
#include "render/Meshes.h"
#include "render/Textures.h"
#include "world/Actor.h"
#include "world/Board.h"
#include "world/CreateActor.h"
#include "world/GoalFlag.h"
#include "world/Gravity.h"
#include "world/StartPoint.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

Pibo* Pibo::Instance = nullptr;

namespace {

constexpr float kGoalLift = 1.1f;
constexpr float kGoalBounce = 12.0f;
constexpr float kFallOutHeight = -10.0f;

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
    mesh = CreateModelMesh(*model);
    if (mesh == nullptr) {
        return false;
    }
    materials = std::move(model->materials);
    materialCount = uint32_t(materials.size());
    return true;
}

void Pibo::SetEffectParameters(Effect* drawing) {
    SetCameraMatrices();
    if (drawing == nullptr) {
        return;
    }
    const Vector3 scale = GetScale();
    const Vector3 position = world.Translation();
    drawing->SetMatrix("mat_LocalWorld", world);
    drawing->SetMatrix("mat_LocalWorld_NoRotation",
                       MatrixScaling(scale.x, scale.y, scale.z) *
                           MatrixTranslation(position.x, position.y, position.z));
    lightColor = globalLightColor;
    drawing->SetVector("lightColor", lightColor);
    drawing->SetTexture("tex_Diffuse", texture.get());
    drawing->SetTechnique("Main");
}

bool Pibo::Draw(Effect*) {
    GpuDevice& device = GetDevice();
    device.SetTransform(TransformKind::World, world);
    device.SetTexture(0,
                      Textures::Instance != nullptr ? Textures::Instance->Get(kSurfaceTexturePath) : nullptr);
    for (uint32_t i = 0; i < materialCount; ++i) {
        device.SetMaterial(materials[i].material);
        mesh->DrawSubset(i);
    }
    return true;
}

void Pibo::EventTick(float) {
    const GamePhase phase = CurrentPhase();
    if (!IsFrozenPhase(phase)) {
        const float pull = Gravity::Instance != nullptr ? Gravity::Instance->magnitude : 0.0f;
        // Once the goal is reached the ball falls towards the board, whichever way the board is turned.
        const Vector3 acceleration =
            phase == GamePhase::STAGE_CLEARED
                ? -pull * BoardUp()
                : (Gravity::Instance != nullptr ? Gravity::Instance->direction : Vector3{}) * pull;
        velocity = (velocity + acceleration) * damping;
        world.SetRow(3, world.Translation() + velocity);
        CommitWorld();
        if (phase != GamePhase::STAGE_CLEARED && (velocity.x != 0 || velocity.z != 0)) {
            Roll();
        }
        ResolveContacts(phase);
        // Fallen off: the board levels out first, one step per tick, then the ball comes back.
        if (local._42 < kFallOutHeight && (board == nullptr || board->AutoLevel())) {
            Respawn();
        }
    }
    // After the goal the ball keeps hopping on it.
    if ((phase == GamePhase::STAGE_CLEARED || phase == GamePhase::CONGRATULATION) &&
        GoalFlag::Instance != nullptr && world._42 <= GoalFlag::Instance->world._42 - 1.0f) {
        Kick(kGoalBounce);
    }
}

void Pibo::Respawn() {
    const Vector3 start = GetStartPoint()->world.Translation();
    world.SetRow(3, {start.x, start.y + 1.0f, start.z});
    CommitWorld();
    velocity = {0, -0.1f, 0};
}

void Pibo::CommitWorld() {
    UpdateLocalFromWorld(true);
}

void Pibo::Roll() {
    const Vector3 axis{velocity.z, 0, -velocity.x};
    const Quaternion turn = QuaternionRotationAxis(axis, Length(velocity) / radius);
    const Vector3 position = world.Translation();
    world.SetRow(3, {0, 0, 0});
    // About world axes, after the current orientation.
    world = world * MatrixRotationQuaternion(turn);
    world.SetRow(3, position);
    CommitWorld();
}

void Pibo::ResolveContacts(GamePhase phase) {
    const std::vector<Actor*>* actors = board != nullptr ? board->ActorsInUse() : nullptr;
    if (actors == nullptr || actors->empty()) {
        return;
    }
    // Only the deepest contact counts; on equal depth the first actor keeps it.
    const Vector3 center = world.Translation();
    Actor* deepest = nullptr;
    SphereContact contact;
    for (Actor* actor : *actors) {
        const SphereContact c = actor->TestSphere(center, radius);
        if (c.depth > contact.depth) {
            deepest = actor;
            contact = c;
        }
    }
    if (deepest == nullptr) {
        return;
    }
    switch (deepest->GetActorType()) {
    case ActorType::CUBE:
    case ActorType::X_MODEL: {
        const Vector3& n = contact.normal;
        const float d = contact.depth;
        const float s = -Dot(velocity, n);
        velocity = n * s * (restitution + deepest->restitution) + velocity * (1.0f - deepest->friction);
        // Never pushed down: a touch from below only shoves the ball sideways.
        world.SetRow(3, center + Vector3{n.x * d, std::clamp(n.y, 0.0f, 1.0f) * d, n.z * d});
        CommitWorld();
        break;
    }
    case ActorType::GOAL_POINT:
        if (phase == GamePhase::PLAYING) {
            ReachGoal(*deepest);
        }
        break;
    default:
        break;
    }
}

void Pibo::ReachGoal(const Actor& goal) {
    // Both locals are relative to the board.
    local.SetRow(3, goal.local.Translation());
    UpdateWorldFromLocal();
    local._42 += kGoalLift;
    UpdateWorldFromLocal();
    reachedGoal();
    Kick(kGoalKick);
}

void Pibo::Kick(float strength) {
    velocity = BoardUp() * kTickSeconds * strength;
}

Vector3 Pibo::BoardUp() const {
    return board != nullptr ? board->Up() : Vector3{0, 1, 0};
}
