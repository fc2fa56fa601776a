/*
 * Measures how deep a sphere reaches into a scaled box or a convex hull, and along which normal.
 * Both tests first discard distant spheres with a cheap bound, then do the exact work in world
 * space, so depths come out in world units. The hull test runs ClosestPointOfTriangle over every
 * face and keeps the nearest. Nothing is stored between calls.
 */
#include "world/ActorContact.h"

#include "world/ConvexHull.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kFloatEpsilon = 1.1920929e-7f;

float LargestScale(const Matrix& world) {
    const Vector3 scale = WorldScale(world);
    return std::max({scale.x, scale.y, scale.z});
}

} // namespace

Vector3 WorldScale(const Matrix& world) {
    return {Length(world.Row(0)), Length(world.Row(1)), Length(world.Row(2))};
}

SphereContact TestBoxSphere(const Matrix& world, const Vector3& center, float radius) {
    const Vector3 scale = WorldScale(world);
    const Vector3 toCenter = center - world.Translation();
    // A corner lies half of Length(scale) from the middle, so this bound is generous and drops no
    // touching sphere. For a unit box it is 1.73 plus the radius, against corners at 0.87.
    if (Length(toCenter) > Length(scale) + radius) {
        return {};
    }

    const float scales[3] = {scale.x, scale.y, scale.z};
    Vector3 outside;               // from the box's surface to the centre, when outside
    Vector3 nearestFace{0, 10, 0}; // from the nearest face to the centre, when inside
    float nearestFaceDepth = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const Vector3 axis = Vec3Normalize(world.Row(i));
        const float half = scales[i] * 0.5f;
        // The centre's position along this axis in half-widths, so the faces are at -1 and 1.
        const float e = Dot(toCenter, axis) / half;
        if (e > 1.0f) {
            // Sums the overshoot of each axis, which gives the vector from the nearest surface
            // point. With half 0.5 and the centre 0.8 along one axis, e is 1.6 and the overshoot
            // 0.3; a radius of 0.5 then gives depth 0.2.
            outside += axis * ((e - 1.0f) * half);
            inside = false;
        } else if (e < -1.0f) {
            outside += axis * ((e + 1.0f) * half);
            inside = false;
        } else {
            // A centre exactly on the mid-plane has no nearer face on this axis.
            const Vector3 toFace = e > 0.0f   ? axis * ((e - 1.0f) * half)
                                   : e < 0.0f ? axis * ((e + 1.0f) * half)
                                              : Vector3{1000, 1000, 1000};
            if (Length(nearestFace) > Length(toFace)) {
                nearestFace = toFace;
                nearestFaceDepth = std::abs(Length(toFace) - radius);
            }
        }
    }

    if (!inside) {
        const float distance = Length(outside);
        if (distance >= radius) {
            return {};
        }
        return {radius - distance, Vec3Normalize(outside)};
    }
    // Keeps depth 0 paired with a zero normal, as SphereContact promises.
    if (nearestFaceDepth == 0.0f) {
        return {};
    }
    return {nearestFaceDepth, Vec3Normalize(nearestFace)};
}

TriangleProximity ClosestPointOfTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                         const Vector3& point) {
    const Vector3 normal = Vec3Normalize(Cross(b - a, c - a));
    const float planeDistance = PlaneDotCoord(PlaneNormalize(PlaneFromPointNormal(a, normal)), point);
    const Vector3 projected = point - normal * planeDistance;

    const Vector3 corners[3] = {a, b, c};
    const Vector3 edges[3] = {b - a, c - b, a - c};
    const Vector3 reference = Cross(edges[0], projected - b);
    // The projection lies within the triangle when the cross products at the other two edges point
    // the same way as at the first. The small tolerance absorbs rounding.
    if (Dot(Cross(edges[1], projected - c), reference) > -kFloatEpsilon &&
        Dot(Cross(edges[2], projected - a), reference) > -kFloatEpsilon) {
        return {projected - point, planeDistance};
    }

    Vector3 best;
    float bestLength = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 3; ++k) {
        const Vector3 direction = Vec3Normalize(edges[k]);
        const float along = Dot(direction, point - corners[k]);
        // Clamps to the edge: before its start the first corner is nearest, past its end the next
        // one, where the modulo wraps from c back to a.
        const Vector3 closest = along < 0.0f               ? corners[k]
                                : Length(edges[k]) < along ? corners[(k + 1) % 3]
                                                           : corners[k] + direction * along;
        const Vector3 toClosest = closest - point;
        if (Length(toClosest) < bestLength) {
            best = toClosest;
            bestLength = Length(toClosest);
        }
    }
    // The plane distance goes along even when an edge or corner is nearest, so the caller can
    // still tell the side.
    return {best, planeDistance};
}

SphereContact TestHullSphere(const HullJob& hull, const Matrix& world, const Vector3& center, float radius) {
    const Vector3 hullCenter = Vec3TransformCoord(hull.center, world);
    // The largest scale keeps the bounding sphere big enough under uneven scaling.
    if (Length(hullCenter - center) > hull.radius * LargestScale(world) + radius) {
        return {};
    }

    float nearest = std::numeric_limits<float>::max(); // signed: negative behind the triangle
    Vector3 normal;
    for (const HullTriangle& triangle : hull.faces) {
        const Vector3 a = Vec3TransformCoord(triangle.A, world);
        const Vector3 b = Vec3TransformCoord(triangle.B, world);
        const Vector3 c = Vec3TransformCoord(triangle.C, world);
        const TriangleProximity proximity = ClosestPointOfTriangle(a, b, c, center);
        const float distance = Length(proximity.toClosest);
        // nearest carries a sign, so sizes are compared; on a tie the earlier triangle stays.
        if (distance < std::abs(nearest)) {
            // With radius 0.5 and distance 0.2, a centre in front gives depth 0.3 and one behind
            // gives 0.7.
            nearest = proximity.planeDistance < 0.0f ? -distance : distance;
            normal = Vec3Normalize(Cross(b - a, c - a));
        }
    }
    if (nearest >= radius) {
        return {};
    }
    return {radius - nearest, normal};
}
