#pragma once
#include "world/Actor.h"

// The goal: one for the whole run, moved by every level that has one. The goal flag stands on it
// as its child, one unit up; the point itself stays hidden.
class GoalPoint : public virtual Actor {
public:
    GoalPoint(const Matrix* localMatrix, Transform* parent);
    ~GoalPoint() override;

    // As the common parameters, but placed by the flag's world matrix; white "mulColor".
    void SetEffectParameters(Effect* drawing) override;
    // The flag's geometry, when shown.
    bool Draw(Effect* drawing) override;
    ActorType GetActorType() const override { return ActorType::GOAL_POINT; }

    static GoalPoint* Instance;
};
