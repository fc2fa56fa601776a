#pragma once
#include "base/Math.h"

// How far a sphere reaches into an actor, and the unit normal pointing from the actor towards
// the sphere. No contact is all zero.
struct SphereContact {
    float depth = 0;
    Vector3 normal;

    friend bool operator==(const SphereContact&, const SphereContact&) = default;
};
