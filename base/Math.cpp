/*
 * Builds and inverts 4×4 matrices for row vectors: a point multiplies from the left, translation
 * sits in the last row, and in a product the left factor acts first. View and projection are
 * left-handed, with depth running from 0 to 1 until ProjectionToGLClip remaps it. Quaternions
 * follow the same order, so QuaternionMultiply(q, r) turns by q and then by r, as the product of
 * their matrices does.
 */
#include "base/Math.h"

std::optional<Matrix> MatrixInverse(const Matrix& matrix, float* determinant) {
    // Cofactor expansion through the 2×2 minors of the top and bottom row pairs; doubles keep
    // round trips of board and actor matrices tight.
    double a[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            a[r][c] = matrix.m[r][c];

    // The s minors come from rows 0 and 1, the c minors from rows 2 and 3; both number the column
    // pairs 01, 02, 03, 12, 13, 23.
    const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    // Each s minor meets the c minor of the two columns it leaves out. Scaling by 2 on three axes
    // gives s0 = 4 and c5 = 2, so det = 8.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Stored before the zero test, so the caller gets the determinant even when there is no
    // inverse.
    if (determinant)
        *determinant = static_cast<float>(det);
    if (det == 0.0)
        return std::nullopt;

    // The transposed cofactors: the two left columns use the c minors, the two right ones the s
    // minors. For the scaling by 2, the first entry is 2 × 2 = 4, and 4 / 8 = 0.5.
    const double b[4][4] = {
        {a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3, -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3,
         a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3, -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3},
        {-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1, a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1,
         -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1, a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1},
        {a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0, -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0,
         a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0, -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0},
        {-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0, a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0,
         -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0, a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0},
    };
    Matrix out;
    const double scale = 1.0 / det;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = static_cast<float>(b[r][c] * scale);
    return out;
}

// A positive quarter turn takes +Y to +Z; likewise RotationY takes +Z to +X and RotationZ takes +X
// to +Y.
Matrix MatrixRotationX(float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

Matrix MatrixRotationY(float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

Matrix MatrixRotationZ(float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Roll acts first and yaw last. The third row is where +Z ends up, so a positive pitch tips it
// towards −Y.
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
    // Expanded RotationZ(roll) × RotationX(pitch) × RotationY(yaw).
    const float sy = std::sin(yaw), cy = std::cos(yaw);
    const float sp = std::sin(pitch), cp = std::cos(pitch);
    const float sr = std::sin(roll), cr = std::cos(roll);
    return {cr * cy + sr * sp * sy,
            sr * cp,
            sr * sp * cy - cr * sy,
            0,
            cr * sp * sy - sr * cy,
            cr * cp,
            sr * sy + cr * sp * cy,
            0,
            cp * sy,
            -sp,
            cp * cy,
            0,
            0,
            0,
            0,
            1};
}

// Holds for unit quaternions only, since nothing here divides by the length. A quarter turn about
// Z has zz = wz = 0.5, so the first row becomes 0, 1, 0, as in MatrixRotationZ.
Matrix MatrixRotationQuaternion(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {1 - 2 * (yy + zz),
            2 * (xy + wz),
            2 * (xz - wy),
            0,
            2 * (xy - wz),
            1 - 2 * (xx + zz),
            2 * (yz + wx),
            0,
            2 * (xz + wy),
            2 * (yz - wx),
            1 - 2 * (xx + yy),
            0,
            0,
            0,
            0,
            1};
}

// The axes stand in columns, which inverts the camera's rotation, and the last row moves the eye
// to the origin. `up` must not be parallel to the view direction, or the cross product vanishes
// and leaves no x axis.
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up) {
    const Vector3 zAxis = Vec3Normalize(at - eye);
    const Vector3 xAxis = Vec3Normalize(Cross(up, zAxis));
    const Vector3 yAxis = Cross(zAxis, xAxis);
    return {xAxis.x, yAxis.x, zAxis.x, 0, xAxis.y,          yAxis.y,          zAxis.y,          0,
            xAxis.z, yAxis.z, zAxis.z, 0, -Dot(xAxis, eye), -Dot(yAxis, eye), -Dot(zAxis, eye), 1};
}

Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    const float xScale = yScale / aspect;
    // With near 1 and far 5 this is 1.25: z = 1 maps to 0, and z = 5 to 6.25 − 1.25 = 5, which
    // divided by w = 5 is 1.
    const float depth = zFar / (zFar - zNear);
    return {xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depth, 1, 0, 0, -zNear * depth, 0};
}

Matrix ProjectionToGLClip(const Matrix& projection) {
    // z' = 2z − w, as a row-vector matrix applied after the projection.
    const Matrix depthRemap{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, -1, 1};
    // After the division by w, depth 0 becomes −1 and depth 1 stays 1.
    return projection * depthRemap;
}

Quaternion QuaternionRotationAxis(const Vector3& axis, float angle) {
    const Vector3 n = Vec3Normalize(axis);
    // Half the angle, because a quaternion acts on a vector from both sides and so turns it twice.
    const float s = std::sin(angle * 0.5f);
    return {n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f)};
}

Quaternion QuaternionMultiply(const Quaternion& q, const Quaternion& r) {
    // Hamilton product r·q: w = r.w q.w − r⃗·q⃗, v = r.w q⃗ + q.w r⃗ + r⃗ × q⃗.
    return {r.w * q.x + q.w * r.x + (r.y * q.z - r.z * q.y), r.w * q.y + q.w * r.y + (r.z * q.x - r.x * q.z),
            r.w * q.z + q.w * r.z + (r.x * q.y - r.y * q.x), r.w * q.w - (r.x * q.x + r.y * q.y + r.z * q.z)};
}
