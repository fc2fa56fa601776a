#pragma once
// Vectors, matrices, quaternions and planes in the row-vector convention the whole game uses:
// a point is a row vector multiplied on the left (p' = p × M), translation sits in row 4
// (_41, _42, _43) and composites read left to right (scale × rotation × translation).
// Views and projections are left-handed with depth in 0..1.
#include <algorithm>
#include <cmath>
#include <optional>

struct Vector2 {
    float x = 0, y = 0;

    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    friend bool operator==(const Vector3&, const Vector3&) = default;
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    friend bool operator==(const Vector4&, const Vector4&) = default;
};

// Default-constructs to the identity rotation.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

// a·x + b·y + c·z + d = 0; (a, b, c) is the normal.
struct Plane {
    float a = 0, b = 0, c = 0, d = 0;

    friend bool operator==(const Plane&, const Plane&) = default;
};

// Default-constructs to the identity.
struct Matrix {
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };

    Matrix() : m{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
    Matrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
           float m32, float m33, float m34, float m41, float m42, float m43, float m44)
        : m{{m11, m12, m13, m14}, {m21, m22, m23, m24}, {m31, m32, m33, m34}, {m41, m42, m43, m44}} {}

    static Matrix Identity() { return Matrix(); }

    // Exact comparison: callers skip work only for a matrix that is untouched identity.
    bool IsIdentity() const {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (m[r][c] != (r == c ? 1.0f : 0.0f))
                    return false;
        return true;
    }

    // First three elements of row i (0-based): the scaled axes for rows 0..2, the position for row 3.
    Vector3 Row(int i) const { return {m[i][0], m[i][1], m[i][2]}; }
    void SetRow(int i, const Vector3& v) {
        m[i][0] = v.x;
        m[i][1] = v.y;
        m[i][2] = v.z;
    }
    Vector3 Translation() const { return Row(3); }

    friend bool operator==(const Matrix& a, const Matrix& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (a.m[r][c] != b.m[r][c])
                    return false;
        return true;
    }
};

// --- Vector operators -------------------------------------------------------------------------------

inline Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
inline Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
inline Vector2 operator*(float s, Vector2 a) {
    return a * s;
}
inline Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}
inline Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
inline Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
inline Vector2& operator*=(Vector2& a, float s) {
    return a = a * s;
}

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
inline Vector3 operator*(const Vector3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vector3 operator*(float s, const Vector3& a) {
    return a * s;
}
inline Vector3 operator/(const Vector3& a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
inline Vector3& operator+=(Vector3& a, const Vector3& b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, const Vector3& b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float s) {
    return a = a * s;
}

inline Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
inline Vector4 operator*(const Vector4& a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
inline Vector4 operator*(float s, const Vector4& a) {
    return a * s;
}
inline Vector4 operator/(const Vector4& a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
inline Vector4& operator+=(Vector4& a, const Vector4& b) {
    return a = a + b;
}
inline Vector4& operator-=(Vector4& a, const Vector4& b) {
    return a = a - b;
}
inline Vector4& operator*=(Vector4& a, float s) {
    return a = a * s;
}

// --- Vector functions -------------------------------------------------------------------------------

inline float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float LengthSq(Vector2 a) {
    return Dot(a, a);
}
inline float LengthSq(const Vector3& a) {
    return Dot(a, a);
}
inline float LengthSq(const Vector4& a) {
    return Dot(a, a);
}
inline float Length(Vector2 a) {
    return std::sqrt(LengthSq(a));
}
inline float Length(const Vector3& a) {
    return std::sqrt(LengthSq(a));
}
inline float Length(const Vector4& a) {
    return std::sqrt(LengthSq(a));
}

// Unit-length copy; a zero vector stays zero instead of turning into NaNs.
inline Vector2 Vec2Normalize(Vector2 a) {
    const float length = Length(a);
    return length == 0.0f ? Vector2{} : a / length;
}
inline Vector3 Vec3Normalize(const Vector3& a) {
    const float length = Length(a);
    return length == 0.0f ? Vector3{} : a / length;
}
inline Vector4 Vec4Normalize(const Vector4& a) {
    const float length = Length(a);
    return length == 0.0f ? Vector4{} : a / length;
}

// a + t (b − a), component-wise.
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}

// value moved towards target by step (not negative), stopping on the target rather than passing it.
inline float StepToward(float value, float target, float step) {
    if (target > value) {
        return std::min(value + step, target);
    }
    if (target < value) {
        return std::max(value - step, target);
    }
    return value;
}

// --- Matrices ---------------------------------------------------------------------------------------

// a × b: apply a first, then b.
inline Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
    Matrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] =
                a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
    return out;
}
inline Matrix operator*(const Matrix& a, const Matrix& b) {
    return MatrixMultiply(a, b);
}
inline Matrix& operator*=(Matrix& a, const Matrix& b) {
    return a = a * b;
}

// General 4×4 inverse; empty when the determinant is exactly zero. The determinant is written
// to *determinant (when given) in both cases.
std::optional<Matrix> MatrixInverse(const Matrix& m, float* determinant = nullptr);

inline Matrix MatrixScaling(float sx, float sy, float sz) {
    return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1};
}
inline Matrix MatrixTranslation(float x, float y, float z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

// Left-handed rotations: looking down the axis towards the origin, positive angles turn clockwise.
Matrix MatrixRotationX(float angle);
Matrix MatrixRotationY(float angle);
Matrix MatrixRotationZ(float angle);
// Roll about z, then pitch about x, then yaw about y: RotationZ(roll) × RotationX(pitch) × RotationY(yaw).
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
Matrix MatrixRotationQuaternion(const Quaternion& q);

// Left-handed view: the eye goes to the origin, looking down +z with up along +y.
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
// Left-handed perspective with vertical field of view fovY; depth maps near → 0, far → 1.
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
// Re-maps a projection's depth from 0..w to OpenGL's −w..w clip range; x, y and w are unchanged.
Matrix ProjectionToGLClip(const Matrix& projection);

// (x, y, z, 1) × m, divided by the resulting w.
inline Vector3 Vec3TransformCoord(const Vector3& v, const Matrix& m) {
    const float x = v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41;
    const float y = v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42;
    const float z = v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43;
    const float w = v.x * m._14 + v.y * m._24 + v.z * m._34 + m._44;
    return {x / w, y / w, z / w};
}

// --- Quaternions ------------------------------------------------------------------------------------

// Rotation by angle about axis (normalised here; a zero axis gives no turn).
Quaternion QuaternionRotationAxis(const Vector3& axis, float angle);
// The rotation q followed by r (the Hamilton product r·q).
Quaternion QuaternionMultiply(const Quaternion& q, const Quaternion& r);

// --- Planes -----------------------------------------------------------------------------------------

inline Plane PlaneFromPointNormal(const Vector3& point, const Vector3& normal) {
    return {normal.x, normal.y, normal.z, -Dot(point, normal)};
}
// Scales the plane so its normal has unit length; a plane with a zero normal becomes all zero.
inline Plane PlaneNormalize(const Plane& p) {
    const float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    if (length == 0.0f)
        return {};
    return {p.a / length, p.b / length, p.c / length, p.d / length};
}
// Signed distance of a point from a normalised plane.
inline float PlaneDotCoord(const Plane& p, const Vector3& v) {
    return p.a * v.x + p.b * v.y + p.c * v.z + p.d;
}
