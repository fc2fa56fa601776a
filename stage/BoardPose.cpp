/*
 * Turns tilt inputs and a position into a rigid transform by composing three rotations, the later
 * two about axes taken from the pose reached so far.
 */
#include "stage/BoardPose.h"

#include <cmath>

namespace {

constexpr float kMaxTiltAngle = 0.7853982f; // the full input tilts the board by 45 degrees

// The board is never scaled.
Matrix Placed(const Quaternion& rotation, const Vector3& position) {
    Matrix placed = MatrixRotationQuaternion(rotation);
    placed.SetRow(3, position);
    placed._44 = 1.0f;
    return placed;
}

} // namespace

Matrix BoardPose(const BoardTilt& tilt, const Vector3& position) {
    Quaternion q;
    q = QuaternionMultiply(q, QuaternionRotationAxis({1, 0, 0}, tilt.tiltY * kMaxTiltAngle));
    Vector3 up = Vec3Normalize(Placed(q, position).Row(1));
    // After the turn about x, up.x is 0, so with up.y positive this axis is perpendicular to up; a
    // level board gives (0, 0, -1).
    q = QuaternionMultiply(q,
                           QuaternionRotationAxis({0, up.z, -std::fabs(up.y)}, tilt.tiltX * kMaxTiltAngle));
    up = Vec3Normalize(Placed(q, position).Row(1));
    q = QuaternionMultiply(q, QuaternionRotationAxis(up, tilt.yaw));
    return Placed(q, position);
}
