#pragma once
#include "world/Actor.h"

// Where the ball (re)appears: one for the whole run, moved by every level that has one. Hidden
// and never a contact.
class StartPoint : public virtual Actor {
public:
    StartPoint(const Matrix* localMatrix, Transform* parent);
    ~StartPoint() override;

    // Common parameters, white "mulColor" and the ball's texture.
    void SetEffectParameters(Effect* drawing) override;
    // The ball model, when shown.
    bool Draw(Effect* drawing) override;
    ActorType GetActorType() const override { return ActorType::START_POINT; }

    static StartPoint* Instance;
};
