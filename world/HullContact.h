#pragma once
// Sphere contact against a model's convex hull placed by a world matrix.
#include "base/ConvexHull.h"
#include "base/Math.h"
#include "world/SphereContact.h"

struct TrianglePointOffset {
    Vector3 toClosest;   // from the point to the nearest point of the triangle
    float planeDistance; // signed: positive on the side (B − A) × (C − A) points to
};

TrianglePointOffset ClosestPointOnTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                           const Vector3& point);

// Contact of a sphere with a finished hull carried by world. The face nearest the sphere's
// center decides: its outward normal, and a depth that counts the distance as negative when the
// center is inside that face, so a sphere sunk into the hull is pushed out through it.
SphereContact TestSphereAgainstHull(const HullJob& hull, const Matrix& world, const Vector3& center,
                                    float radius);
