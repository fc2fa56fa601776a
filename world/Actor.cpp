/*
 * Sets up a level object's transform, effect and name, feeds the effect before drawing, and lets
 * the flags switch box contact off.
 */
#include "world/Actor.h"

#include "render/Effect.h"
#include "render/LightColor.h"
#include "storage/FixedText.h"

Actor::Actor(const Matrix* localMatrix, Transform* parent, std::string_view name)
    : Transform(parent, localMatrix) {
    AttachEffect("ACTOR");
    SetFieldText(this->name, name);
}

void Actor::SetEffectParameters(Effect* drawing) {
    SetCameraMatrices();
    drawing->SetMatrix("mat_LocalWorld", world);
    // Fetched on each call, so a changed global light reaches the next draw.
    lightColor = GlobalLightColor();
    drawing->SetVector("lightColor", lightColor);
}

SphereContact Actor::ContactAt(const Matrix& placed, const Vector3& center, float radius) {
    if (inactive || !collidable) {
        return {};
    }
    return TestBoxSphere(placed, center, radius);
}
