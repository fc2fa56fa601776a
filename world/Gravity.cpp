#include "world/Gravity.h"

#include <algorithm>

Gravity* Gravity::Instance = nullptr;

Gravity::Gravity() {
    objectType = ObjectType::Gravity;
    inputEnabled = true;
    Instance = this;
}

Gravity::~Gravity() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void Gravity::EventTick(float seconds) {
    const float step = PhysicsStepSeconds(seconds);
    magnitude = strength * step * step;
}

float PhysicsStepSeconds(float frameSeconds) {
    constexpr float kLongestStep = 1.0f / 30.0f;
    return std::min(frameSeconds, kLongestStep);
}
