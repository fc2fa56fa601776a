#pragma once
// How far a sphere (the ball) reaches into a placed actor, and from which side.
#include "engine/Math.h"

struct HullJob;

// depth 0 means no contact, reported with a zero normal. Otherwise normal has unit length and
// points from the actor towards the sphere (or into a box whose inside holds the centre).
struct SphereContact {
    float depth = 0.0f;
    Vector3 normal;

    friend bool operator==(const SphereContact&, const SphereContact&) = default;
};

// Lengths of the first three rows of a world matrix: the x, y and z scale.
Vector3 WorldScale(const Matrix& world);

// The unit box (-0.5..0.5 on each axis) carried by world against a sphere in world space. A centre
// inside the box is pushed towards the nearest face within 10 units: depth | distance - radius |,
// normal from that face towards the centre (into the box).
SphereContact TestBoxSphere(const Matrix& world, const Vector3& center, float radius);

// From a point to the nearest point of triangle (a, b, c): toClosest = nearest point - point;
// planeDistance = the point's signed distance from the triangle's plane, positive on the side
// (b - a) x (c - a) points to.
struct TriangleProximity {
    Vector3 toClosest;
    float planeDistance = 0.0f;
};
TriangleProximity ClosestPointOfTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                         const Vector3& point);

// A finished convex hull (model space) carried by world against a sphere in world space. The
// nearest hull triangle decides: depth radius - distance, where a centre behind that triangle's
// plane counts the distance as negative; normal = that triangle's outward normal.
SphereContact TestHullSphere(const HullJob& hull, const Matrix& world, const Vector3& center, float radius);
