#include "world/HullContact.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float kFloatEpsilon = 1.1920929e-7f;

float LargestScale(const Matrix& world) {
    return std::max({Length(world.Row(0)), Length(world.Row(1)), Length(world.Row(2))});
}

} // namespace

TrianglePointOffset ClosestPointOnTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                           const Vector3& point) {
    const Vector3 normal = Vec3Normalize(Cross(b - a, c - a));
    const float t = PlaneDotCoord(PlaneNormalize(PlaneFromPointNormal(a, normal)), point);
    const Vector3 projected = point - normal * t;

    // Inside when the projection lies on the inner side of all three edges. Each edge is judged
    // against the face normal, not against another edge, so a projection on the line through an
    // edge but beyond its ends is not taken for inside.
    const Vector3 corners[3] = {a, b, c};
    const Vector3 edges[3] = {b - a, c - b, a - c};
    const bool inside = normal != Vector3{} && Dot(Cross(edges[0], projected - b), normal) > -kFloatEpsilon &&
                        Dot(Cross(edges[1], projected - c), normal) > -kFloatEpsilon &&
                        Dot(Cross(edges[2], projected - a), normal) > -kFloatEpsilon;
    if (inside)
        return {projected - point, t};

    // Outside the triangle: the nearest point of the three edges.
    Vector3 best;
    float bestLength = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 3; ++k) {
        const Vector3 direction = Vec3Normalize(edges[k]);
        const float along = Dot(direction, point - corners[k]);
        Vector3 nearest;
        if (along < 0)
            nearest = corners[k];
        else if (Length(edges[k]) < along)
            nearest = corners[(k + 1) % 3];
        else
            nearest = corners[k] + direction * along;
        const Vector3 offset = nearest - point;
        if (k == 0 || Length(offset) < bestLength) {
            best = offset;
            bestLength = Length(offset);
        }
    }
    return {best, t};
}

SphereContact TestSphereAgainstHull(const HullJob& hull, const Matrix& world, const Vector3& center,
                                    float radius) {
    const Vector3 hullCenter = Vec3TransformCoord(hull.center, world);
    if (Length(hullCenter - center) > hull.radius * LargestScale(world) + radius)
        return {};

    float nearest = std::numeric_limits<float>::max(); // signed: negative when behind the face
    Vector3 normal;
    for (const HullTriangle& face : hull.faces) {
        const Vector3 a = Vec3TransformCoord(face.A, world);
        const Vector3 b = Vec3TransformCoord(face.B, world);
        const Vector3 c = Vec3TransformCoord(face.C, world);
        const TrianglePointOffset offset = ClosestPointOnTriangle(a, b, c, center);
        const float length = Length(offset.toClosest);
        if (length < std::abs(nearest)) {
            nearest = offset.planeDistance < 0 ? -length : length;
            normal = Vec3Normalize(Cross(b - a, c - a));
        }
    }
    if (nearest >= radius)
        return {};
    return {radius - nearest, normal};
}
