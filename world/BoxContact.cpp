#include "world/BoxContact.h"

#include <cmath>

namespace {

// Lengths of the first three rows: the x, y and z scale.
Vector3 WorldScale(const Matrix& world) {
    return {Length(world.Row(0)), Length(world.Row(1)), Length(world.Row(2))};
}

} // namespace

SphereContact TestBoxSphere(const Matrix& world, const Vector3& center, float radius) {
    const Vector3 scale = WorldScale(world);
    const Vector3 toCenter = center - world.Translation();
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
        const float e = Dot(toCenter, axis) / half;
        if (e > 1.0f) {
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
    if (nearestFaceDepth == 0.0f) {
        return {};
    }
    return {nearestFaceDepth, Vec3Normalize(nearestFace)};
}
