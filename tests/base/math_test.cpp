/*
 * Pins down the conventions of the math library with values that can be worked out by hand. Points
 * are row vectors, so translation sits in the fourth row and the left factor of a product acts
 * first; rotations, camera and projection are left-handed, with depth running from 0 to 1. Where
 * no simple value exists, two routes to the same result are compared, such as a quaternion against
 * an axis matrix. Results that are exact in floating point are compared exactly, while those that
 * pass through sines or roots get a tolerance.
 */
#include "base/Math.h"
#include "support/Expectations.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTolerance = 1e-5f;

// Treats the vector as a position with w = 1, so translation takes effect and the result is
// divided by w. The projection checks depend on that divide.
Vector3 Apply(const Matrix& m, const Vector3& v) {
    return Vec3TransformCoord(v, m);
}

TEST(MathMatrix, ElementNamesAliasRowsAndIdentityIsExact) {
    Matrix m = MatrixTranslation(1, 2, 3);
    EXPECT_EQ(m._41, 1.0f);
    EXPECT_EQ(m.m[3][1], 2.0f);
    // The names count from 1 and the array from 0, so _23 is m[1][2] and _41 is m[3][0]. Writing
    // through the name and reading through the array shows that both reach the same storage.
    m._23 = 7;
    EXPECT_EQ(m.m[1][2], 7.0f);
    ExpectNear(m.Translation(), {1, 2, 3});

    EXPECT_TRUE(Matrix().IsIdentity());
    Matrix almost;
    // The identity test has no tolerance: a single element that is off by 1e-30 is enough to fail
    // it.
    almost._32 = 1e-30f;
    EXPECT_FALSE(almost.IsIdentity());
    EXPECT_FALSE(MatrixRotationY(1e-3f).IsIdentity());
}

TEST(MathMatrix, CompositesApplyLeftFactorFirst) {
    const Vector3 p{1, 1, 1};
    // scale × translation: scaled first, then moved.
    ExpectNear(Apply(MatrixScaling(2, 2, 2) * MatrixTranslation(1, 2, 3), p), {3, 4, 5});
    // Moved first to (2, 3, 4), then doubled. The translation is scaled too, which is how the two
    // orders can be told apart.
    ExpectNear(Apply(MatrixTranslation(1, 2, 3) * MatrixScaling(2, 2, 2), p), {4, 6, 8});
    // rotation × translation keeps the translation in row 4 untouched.
    const Matrix world = MatrixRotationY(0.7f) * MatrixTranslation(5, 6, 7);
    // With the factors swapped, the offset itself would be turned about y.
    ExpectNear(world.Translation(), {5, 6, 7});
}

struct AxisRotationCase {
    const char* name;
    Matrix (*rotation)(float);
    Vector3 from, to; // a quarter turn carries `from` onto `to`
};

// Each positive quarter turn carries one axis to the next in the cycle x → y → z → x, leaving out
// the axis it turns about.
TEST(MathMatrix, AxisRotationsFollowLeftHandedSigns) {
    const AxisRotationCase cases[] = {
        {"x", MatrixRotationX, {0, 1, 0}, {0, 0, 1}},
        {"y", MatrixRotationY, {0, 0, 1}, {1, 0, 0}},
        {"z", MatrixRotationZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // `from` reads one row of the rotation and `to`, on the way back, another. Together they
        // cover both sine terms and their signs.
        ExpectNear(Apply(c.rotation(kPi / 2), c.from), c.to);
        ExpectNear(Apply(c.rotation(-kPi / 2), c.to), c.from);
    }
}

TEST(MathMatrix, YawPitchRollIsRollThenPitchThenYaw) {
    // Pitch a quarter turn sends +z to −y; yawing −y changes nothing. Yaw first would give +x.
    ExpectNear(Apply(MatrixRotationYawPitchRoll(kPi / 2, kPi / 2, 0), {0, 0, 1}), {0, -1, 0});
    // Roll sends +x to +y, pitch +y to +z, yaw +z to +x; +y goes −x, −x, +z the same way.
    ExpectNear(Apply(MatrixRotationYawPitchRoll(kPi / 2, kPi / 2, kPi / 2), {1, 0, 0}), {1, 0, 0});
    ExpectNear(Apply(MatrixRotationYawPitchRoll(kPi / 2, kPi / 2, kPi / 2), {0, 1, 0}), {0, 0, 1});

    // Each row holds yaw, pitch and roll in the order of the arguments. The product below names
    // them in reverse, because its left factor acts first.
    const float angles[][3] = {{0.3f, -1.1f, 2.0f}, {-2.5f, 0.4f, 0.9f}, {1.0f, 1.0f, -1.0f}};
    for (const auto& a : angles)
        ExpectMatrixNear(MatrixRotationYawPitchRoll(a[0], a[1], a[2]),
                         MatrixRotationZ(a[2]) * MatrixRotationX(a[1]) * MatrixRotationY(a[0]));
}

TEST(MathMatrix, InverseRoundTripsAndReportsSingularMatrices) {
    // The last two matrices have a fourth column other than (0, 0, 0, 1), so a shortcut that
    // inverts only rotation, scale and translation would fail on them.
    const Matrix matrices[] = {
        MatrixScaling(2, 3, 0.5f) * MatrixRotationYawPitchRoll(0.4f, -0.3f, 1.2f) *
            MatrixTranslation(10, -4, 7),
        MatrixLookAtLH({0, 35, -35}, {1, 0, 2}, {0, 1, 0}),
        MatrixPerspectiveFovLH(kPi / 4, 16.0f / 9.0f, 0.01f, 1000.0f),
        Matrix(2, 1, 0, 3, 0, 1, 4, 1, 5, 0, 1, 0, 1, 2, 0, 1),
    };
    for (const Matrix& m : matrices) {
        float determinant = 0;
        const auto inverse = MatrixInverse(m, &determinant);
        ASSERT_TRUE(inverse.has_value());
        EXPECT_NE(determinant, 0.0f);
        // The inverse has to cancel the matrix from either side.
        ExpectMatrixNear(m * *inverse, Matrix(), 1e-4f);
        ExpectMatrixNear(*inverse * m, Matrix(), 1e-4f);
    }

    float determinant = 0;
    ASSERT_TRUE(MatrixInverse(MatrixScaling(2, 3, 4), &determinant).has_value());
    // The determinant of a scaling is the product of its factors: 2 · 3 · 4 = 24.
    EXPECT_FLOAT_EQ(determinant, 24.0f);

    // Set to 1 first, so that the zero checked below must have been written by the failing call.
    determinant = 1;
    EXPECT_FALSE(MatrixInverse(MatrixScaling(1, 0, 1), &determinant).has_value());
    EXPECT_EQ(determinant, 0.0f);
    // The second row is twice the first, so the matrix is singular without holding a zero row. The
    // determinant argument is optional and left out here.
    EXPECT_FALSE(MatrixInverse(Matrix(1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 1)).has_value());
}

TEST(MathMatrix, LookAtPutsTheEyeAtTheOriginLookingDownZ) {
    const Vector3 eye{0, 10, -10}, at{0, 0, 0};
    const Matrix view = MatrixLookAtLH(eye, at, {0, 1, 0});
    // The eye looks along (0, −10, 10), which normalizes to (0, −h, h) with h = √0.5.
    const float h = std::sqrt(0.5f);
    ExpectNear(view.Row(0), {1, 0, 0});
    // Columns hold the camera axes: right (1, 0, 0), up (0, h, h), forward (0, −h, h).
    ExpectNear(view.Row(1), {0, h, -h});
    ExpectNear(view.Row(2), {0, h, h});
    // Row 4 holds minus the dot product of the eye with each axis. Right and up give 0; forward
    // gives −(−10h − 10h) = 20h, which is √200, the distance from the eye to the target.
    ExpectNear(view.Row(3), {0, 0, std::sqrt(200.0f)});
    ExpectNear(Apply(view, eye), {0, 0, 0});
    ExpectNear(Apply(view, at), {0, 0, std::sqrt(200.0f)}, 1e-4f);
    // Up in the world stays up on screen; +x stays to the right.
    EXPECT_GT(Apply(view, {0, 1, 0}).y, 0.0f);
    EXPECT_GT(Apply(view, {1, 0, 0}).x, 0.0f);
}

TEST(MathMatrix, PerspectiveMapsNearAndFarToDepthRange) {
    const float aspect = 16.0f / 9.0f;
    const Matrix projection = MatrixPerspectiveFovLH(0.7853982f, aspect, 0.01f, 1000.0f);
    // The vertical scale is 1 / tan(fov / 2), here 1 / tan(π/8) = 2.4142. The horizontal one is
    // divided by the aspect ratio as well, giving about 1.358.
    EXPECT_NEAR(projection._22, 2.4142135f, kTolerance);
    EXPECT_NEAR(projection._11, 2.4142135f / aspect, kTolerance);
    // These two elements make w equal to the view-space z, so dividing by w shrinks things with
    // distance.
    EXPECT_EQ(projection._34, 1.0f);
    EXPECT_EQ(projection._44, 0.0f);
    EXPECT_NEAR(Apply(projection, {0, 0, 0.01f}).z, 0.0f, kTolerance);
    EXPECT_NEAR(Apply(projection, {0, 0, 1000.0f}).z, 1.0f, kTolerance);
    // The top edge of the field of view lands on y = 1 at any depth.
    const float tanHalf = std::tan(0.7853982f / 2);
    EXPECT_NEAR(Apply(projection, {0, 50 * tanHalf, 50}).y, 1.0f, kTolerance);

    // For OpenGL the depth range 0 to 1 is stretched to −1 to 1: the near plane moves from 0 to −1
    // and the far plane stays at 1.
    const Matrix gl = ProjectionToGLClip(projection);
    EXPECT_NEAR(Apply(gl, {0, 0, 0.01f}).z, -1.0f, kTolerance);
    EXPECT_NEAR(Apply(gl, {0, 0, 1000.0f}).z, 1.0f, kTolerance);
    // Each side has its own depth subtracted, which leaves x and y: the conversion may change
    // nothing but z.
    ExpectNear(Apply(gl, {3, 2, 50}) - Vector3{0, 0, Apply(gl, {3, 2, 50}).z},
               Apply(projection, {3, 2, 50}) - Vector3{0, 0, Apply(projection, {3, 2, 50}).z});
}

TEST(MathMatrix, TransformCoordDividesByW) {
    Matrix m = MatrixTranslation(2, 4, 6);
    m._44 = 2;
    // The translation gives (4, 4, 6) with w = 2, and halving gives (2, 2, 3).
    ExpectNear(Vec3TransformCoord({2, 0, 0}, m), {2, 2, 3});
}

TEST(MathQuaternion, AxisRotationMatchesTheAxisMatrices) {
    // At 0.83 radians the sine (0.74) and cosine (0.67) differ, so swapping them would show.
    const float angle = 0.83f;
    ExpectMatrixNear(MatrixRotationQuaternion(QuaternionRotationAxis({1, 0, 0}, angle)),
                     MatrixRotationX(angle));
    ExpectMatrixNear(MatrixRotationQuaternion(QuaternionRotationAxis({0, 1, 0}, angle)),
                     MatrixRotationY(angle));
    ExpectMatrixNear(MatrixRotationQuaternion(QuaternionRotationAxis({0, 0, 1}, angle)),
                     MatrixRotationZ(angle));
    // The axis is normalised, and a third of a turn about the diagonal cycles x → y → z.
    const Matrix diagonal = MatrixRotationQuaternion(QuaternionRotationAxis({2, 2, 2}, 2 * kPi / 3));
    ExpectNear(Apply(diagonal, {1, 0, 0}), {0, 1, 0});
    ExpectNear(Apply(diagonal, {0, 1, 0}), {0, 0, 1});
    // A zero axis is no turn at all.
    ExpectMatrixNear(MatrixRotationQuaternion(QuaternionRotationAxis({0, 0, 0}, 1.0f)), Matrix());
    EXPECT_TRUE(MatrixRotationQuaternion(Quaternion{}).IsIdentity());
}

TEST(MathQuaternion, MultiplyAppliesTheFirstRotationFirst) {
    const Quaternion q = QuaternionRotationAxis({1, 0, 0}, kPi / 2);
    const Quaternion r = QuaternionRotationAxis({0, 1, 0}, kPi / 2);
    // +y: q sends it to +z, then r sends +z to +x.
    ExpectNear(Apply(MatrixRotationQuaternion(QuaternionMultiply(q, r)), {0, 1, 0}), {1, 0, 0});
    // In the other order r leaves +y where it is, and q then sends it to +z.
    ExpectNear(Apply(MatrixRotationQuaternion(QuaternionMultiply(r, q)), {0, 1, 0}), {0, 0, 1});

    const Quaternion a = QuaternionRotationAxis({0.3f, -1, 0.5f}, 1.3f);
    const Quaternion b = QuaternionRotationAxis({1, 0.2f, -0.7f}, -0.6f);
    // Slanted axes of other than unit length and a negative angle show that the quaternion product
    // follows the order of the matrix product in general.
    ExpectMatrixNear(MatrixRotationQuaternion(QuaternionMultiply(a, b)),
                     MatrixRotationQuaternion(a) * MatrixRotationQuaternion(b));
    // The default quaternion is the neutral factor, which requires a scalar part of 1. The matrix
    // check on its own would not show this, since the usual conversion gives the identity for four
    // zeros too.
    EXPECT_EQ(QuaternionMultiply(Quaternion{}, a), a);
}

// A zero vector has no direction and comes back as zero rather than as the NaN of 0 / 0. For (3,
// −4) the length is 5, which gives (0.6, −0.8).
TEST(MathVector, NormalizeKeepsZeroAndScalesTheRest) {
    EXPECT_EQ(Vec2Normalize({}), Vector2{});
    EXPECT_EQ(Vec3Normalize({}), Vector3{});
    EXPECT_EQ(Vec4Normalize({}), Vector4{});
    const Vector2 v2 = Vec2Normalize({3, -4});
    EXPECT_FLOAT_EQ(v2.x, 0.6f);
    EXPECT_FLOAT_EQ(v2.y, -0.8f);
    ExpectNear(Vec3Normalize({0, 0, -7}), {0, 0, -1});
    EXPECT_NEAR(Length(Vec4Normalize({1, 2, 3, 4})), 1.0f, kTolerance);
}

TEST(MathScalar, StepTowardStopsOnTheTargetFromEitherSide) {
    const struct {
        float value, target, step, expected;
    } cases[] = {
        {0.0f, 1.0f, 0.25f, 0.25f},   // up by a step
        {0.0f, -1.0f, 0.25f, -0.25f}, // down by a step
        {0.9f, 1.0f, 0.25f, 1.0f},    // would pass it: lands on it
        {-0.9f, -1.0f, 0.25f, -1.0f}, {0.1f, 0.0f, 0.5f, 0.0f}, {2.0f, 2.0f, 0.5f, 2.0f}, // already there
        {3.0f, 5.0f, 0.0f, 3.0f},                                                         // no step, no move
    };
    for (const auto& c : cases) {
        // Compared exactly, because a step that would overshoot must end on the target itself: 0.9
        // + 0.25 passes 1, so the result is 1 and not a value close to it.
        EXPECT_EQ(StepToward(c.value, c.target, c.step), c.expected) << c.value << " -> " << c.target;
    }
    // Whatever is already on the target is returned as it is, even a negative zero.
    EXPECT_TRUE(std::signbit(StepToward(-0.0f, 0.0f, 0.1f)));
}

TEST(MathVector, DotCrossLengthAndLerp) {
    EXPECT_EQ(Cross({1, 0, 0}, {0, 1, 0}), (Vector3{0, 0, 1}));
    EXPECT_EQ(Cross({0, 1, 0}, {1, 0, 0}), (Vector3{0, 0, -1}));
    // 4 − 10 + 18 = 12. The inputs in this test are chosen so that floats hold each result
    // exactly, such as √(4 + 9 + 36) = 7 for the length.
    EXPECT_EQ(Dot(Vector3{1, 2, 3}, Vector3{4, -5, 6}), 12.0f);
    EXPECT_EQ(Length(Vector3{2, 3, 6}), 7.0f);
    EXPECT_EQ(Lerp(Vector3{0, 10, -2}, Vector3{4, 20, 2}, 0.25f), (Vector3{1, 12.5f, -1}));
    EXPECT_EQ(Lerp(Vector4{0, 0, 0, 1}, Vector4{1, 1, 1, 0}, 0.5f), (Vector4{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST(MathPlane, FromPointNormalNormalizesToSignedDistance) {
    // The plane through the point is (0, 2, 0, −4), since d = −(2 · 2). Dividing all four numbers
    // by the normal's length 2 gives (0, 1, 0, −2), and (5, 5, 5) then lies 5 − 2 = 3 above it.
    const Plane plane = PlaneNormalize(PlaneFromPointNormal({7, 2, -3}, {0, 2, 0}));
    EXPECT_EQ(plane, (Plane{0, 1, 0, -2}));
    EXPECT_FLOAT_EQ(PlaneDotCoord(plane, {5, 5, 5}), 3.0f);
    EXPECT_FLOAT_EQ(PlaneDotCoord(plane, {0, -1, 0}), -3.0f);
    // Without a normal there is no plane to scale, and d is cleared along with it.
    EXPECT_EQ(PlaneNormalize(Plane{0, 0, 0, 5}), Plane{});
}

} // namespace
