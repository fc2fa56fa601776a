/*
 * Marks where the ball reappears with an actor that neither collides nor shows by default, and
 * publishes the newest one through Instance.
 */
#include "world/StartPoint.h"

#include "base/Debug.h"
#include "render/Effect.h"
#include "render/Meshes.h"
#include "world/ActorEntry.h"

namespace {

// One text for the whole run: the mesh registry keys models by the address of their path.
constexpr char kBallModelPath[] = "resources/x/pibo_kari.x";

} // namespace

StartPoint* StartPoint::Instance = nullptr;

StartPoint::StartPoint(const Matrix* localMatrix, Transform* parent) : Actor(localMatrix, parent, {}) {
    collidable = false;
    visible = false;
    Instance = this;
}

StartPoint::~StartPoint() {
    DebugPrint("\n {} called. \n", "~StartPoint");
    // Destroying an older start point must not clear the pointer to a newer one.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void StartPoint::SetEffectParameters(Effect* drawing) {
    Actor::SetEffectParameters(drawing);
    // Set after the base call, so that white replaces any colour the call may have left in
    // "mulColor".
    mulColor = {1, 1, 1, 1};
    drawing->SetVector("mulColor", mulColor);
    drawing->SetTexture("tex_Diffuse", FindTexture("resources/textures/pibo-texture.png"));
}

bool StartPoint::Draw(Effect*) {
    if (!inactive && visible && Meshes::Instance != nullptr) {
        Meshes::Instance->Draw(kBallModelPath);
    }
    return true;
}
