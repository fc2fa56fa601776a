#pragma once
#include "base/Math.h"
#include "engine/GameObject.h"

// The pull on the ball: a fixed world direction and the velocity change it makes in one frame,
// recomputed from the measured frame time.
class Gravity : public GameObject {
public:
    Gravity();
    ~Gravity() override;

    void EventBeginPlay() override {}
    void EventTick(float seconds) override;
    void EventKeyDown(KeyEvent) override {}
    void EventKeyUp(KeyEvent) override {}
    void EventMouseButtonDown(MouseButtonEvent&) override {}
    void EventMouseButtonUp(MouseButtonEvent&) override {}

    Vector3 direction{0, -1, 0};
    float strength = 19.614f;         // world units per second squared
    float magnitude = 19.614f / 3600; // per-frame velocity change, as at 60 frames per second

    static Gravity* Instance;
};

// The frame time the ball's motion is stepped with. A frame longer than a 30th of a second (a
// machine that cannot keep up) counts as a 30th: the ball moves in slow motion rather than
// falling through the board in one step.
float PhysicsStepSeconds(float frameSeconds);
