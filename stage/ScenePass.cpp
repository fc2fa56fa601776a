#include "stage/Stage.h"

#include "engine/PlayState.h"
#include "platform/GpuDevice.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/Effect.h"
#include "render/HLSL.h"
#include "stage/DrawOrder.h"
#include "stage/GhostBall.h"
#include "stage/StageQueries.h"
#include "world/Actor.h"
#include "world/GoalFlag.h"
#include "world/Pibo.h"

#include <numeric>

namespace {

void SetHighlight(HLSL* actorEffect, bool on) {
    if (actorEffect != nullptr && actorEffect->effect != nullptr) {
        actorEffect->effect->SetBool("bHighlight", on);
    }
}

void DrawAllOf(const char* key) {
    if (HLSL* effect = HLSL::Find(key); effect != nullptr) {
        effect->DrawAll();
    }
}

void SetStencilTest(RenderStates& states, uint32_t reference, CompareFunc func) {
    states.stencilRef = reference;
    states.stencilFunc = func;
}

} // namespace

void Stage::BuildDrawLists() {
    backActors.clear();
    frontActors.clear();
    const std::vector<Actor*>* actors = ActorsOfLevelInUse();
    if (actors == nullptr) {
        return;
    }
    // Without a camera or a ball nothing can hide the ball: everything is drawn behind it.
    const bool canCover = Camera::Instance != nullptr && Pibo::Instance != nullptr;
    const Vector3 eye = canCover ? Camera::Instance->eye : Vector3{};
    const float ballDistance = canCover ? Length(Pibo::Instance->world.Translation() - eye) : 0.0f;
    std::vector<Actor*> shown;
    std::vector<DrawnBox> boxes;
    for (Actor* actor : *actors) {
        if (!actor->inactive) {
            shown.push_back(actor);
            boxes.push_back({Length(actor->world.Translation() - eye), actor->local});
        }
    }
    std::vector<uint32_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0u);
    if (drawNearestFirst) {
        order = NearestFirst(boxes);
    }
    for (const uint32_t i : order) {
        const bool inFront = canCover && ballDistance > boxes[i].distance;
        (inFront ? frontActors : backActors).push_back(shown[i]);
    }
}

void Stage::DrawScene() {
    if (!HasDevice()) {
        return;
    }
    GpuDevice& device = GetDevice();
    HLSL* actorEffect = HLSL::Find("ACTOR");
    if (actorEffect != nullptr && actorEffect->effect != nullptr) {
        actorEffect->effect->SetBool("useEnvMap", CurrentPhase() != GamePhase::TITLE);
        if (Camera::Instance != nullptr) {
            const Vector3& eye = actorEffectCameraPos;
            actorEffect->effect->SetVector("cameraPos", {eye.x, eye.y, eye.z, 1.0f});
        }
    }
    device.SetTransform(TransformKind::World, world);
    BuildDrawLists();

    RenderStates& states = device.states;
    // Everything drawn before the ball marks its pixels 1, the ball marks its own 2.
    device.ClearStencil(0);
    states.depthEnable = true;
    states.depthFunc = CompareFunc::LessEqual;
    states.stencilEnable = true;
    states.stencilMask = 0xFF;
    states.stencilPass = StencilOp::Replace;
    states.stencilFail = StencilOp::Keep;
    states.stencilDepthFail = StencilOp::Keep;
    SetStencilTest(states, 1, CompareFunc::GreaterEqual);

    SetHighlight(actorEffect, false);
    if (actorEffect != nullptr) {
        actorEffect->DrawList(backActors);
        if (GoalFlag::Instance != nullptr) {
            actorEffect->DrawOne(GoalFlag::Instance);
        }
    }

    SetStencilTest(states, 2, CompareFunc::GreaterEqual);
    DrawAllOf("PIBO");

    // Whatever stands in front of the ball shows the ball's outline where it covers it...
    SetStencilTest(states, 2, CompareFunc::Equal);
    SetHighlight(actorEffect, true);
    if (actorEffect != nullptr) {
        actorEffect->DrawList(frontActors);
    }
    // ...and is drawn normally everywhere else (0 where nothing was drawn yet, the sky comes last).
    SetStencilTest(states, 1, CompareFunc::GreaterEqual);
    SetHighlight(actorEffect, false);
    if (actorEffect != nullptr) {
        actorEffect->DrawList(frontActors);
    }
    // The sky behind everything, on the pixels nothing covered: each is paid once. Nothing reads
    // the stencil after the outline, so the sky neither tests nor marks it.
    states.stencilEnable = false;
    if (DayNightCycleSkyBox::Instance != nullptr) {
        DayNightCycleSkyBox::Instance->DrawSky();
    }
    // Translucent, so after everything opaque; it marks no stencil, so nothing outlines it.
    if (GhostBall::Instance != nullptr) {
        GhostBall::Instance->DrawTranslucent();
    }
}
