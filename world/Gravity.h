#pragma once
#include "base/Math.h"
#include "engine/GameObject.h"

// The pull on the ball: a fixed world direction and the velocity change it makes in one tick.
class Gravity : public GameObject {
public:
    Gravity();
    ~Gravity() override;

    void EventTick(float seconds) override;

    Vector3 direction{0, -1, 0};
    float strength = 19.614f;         // world units per second squared
    float magnitude = 19.614f / 3600; // velocity change per tick of a 60th of a second

    static Gravity* Instance;
};
