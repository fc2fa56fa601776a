#pragma once
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/HLSLObject.h"
#include "storage/ActorType.h"
#include "world/BoxContact.h"

#include <string_view>

// One placed object of a level: a child of the board's transform, drawn through the effect
// "ACTOR" and tested against the ball every frame. Actors have no per-frame behaviour of their own.
class Actor : public HLSLObject, public GameObject, public Transform {
public:
    // Placed at localMatrix relative to parent (identity and no parent when absent); the name is
    // cut to 31 bytes.
    Actor(const Matrix* localMatrix, Transform* parent, std::string_view name);

    // Camera matrices, "mat_LocalWorld" = world and the light colour.
    void SetEffectParameters(Effect* drawing) override;

    // The unit box carried by `placed` (where a board holds this actor); nothing while inactive or
    // not collidable. Changes nothing, so a ghost can test as often as it likes.
    virtual SphereContact ContactAt(const Matrix& placed, const Vector3& center, float radius);
    // The contact where the actor stands now, as the player's ball meets it.
    virtual SphereContact TestSphere(const Vector3& center, float radius) {
        return ContactAt(world, center, radius);
    }
    virtual ActorType GetActorType() const = 0;

    bool inactive = false; // belongs to a level other than the loaded one: not drawn, not tested
    bool collidable = true;
    bool visible = true;
    float friction = 0.02f;   // the ball keeps 1 - friction of its velocity on contact
    float restitution = 0.9f; // added to the ball's own to bounce
    char name[32] = {};       // catalogue id
};
