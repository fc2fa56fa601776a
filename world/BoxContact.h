#pragma once
// Sphere contact against the unit box (-0.5..0.5 on each axis) carried by a world matrix: how box
// actors and the default actor test meet the ball.
#include "base/Math.h"
#include "world/SphereContact.h"

// A centre outside the box: depth radius - distance to the box, normal from the box towards the
// centre. A centre inside is pushed towards the nearest face within 10 units: depth
// | distance - radius |, normal from that face towards the centre (into the box).
SphereContact TestBoxSphere(const Matrix& world, const Vector3& center, float radius);
