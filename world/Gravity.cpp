/*
 * Recomputes the pull each tick as strength times seconds squared, about 0.00545 at a 60th of a
 * second.
 */
#include "world/Gravity.h"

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
    magnitude = strength * seconds * seconds;
}
