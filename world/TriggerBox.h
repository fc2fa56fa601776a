#pragma once
#include "world/Actor.h"

// An invisible volume that notes when the ball enters and leaves it; the ball passes through.
class TriggerBox : public virtual Actor {
public:
    TriggerBox(const Matrix* localMatrix, Transform* parent);

    void SetEffectParameters(Effect*) override {}
    bool Draw(Effect*) override { return true; }
    // The box test, writing "begin overlap" and "end overlap" on the edges only.
    SphereContact TestSphere(const Vector3& center, float radius) override;
    ActorType GetActorType() const override { return ActorType::TRIGGER_BOX; }

    bool overlapping = false; // the ball overlapped the box at the last test
};
