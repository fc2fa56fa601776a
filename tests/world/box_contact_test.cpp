/*
 * Checks the contact between a sphere and a unit box carried by a world matrix, covering faces, an
 * edge, a corner, misses and a centre inside the box.
 */
#include "world/BoxContact.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTolerance = 1e-5f;

void ExpectVectorNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

void ExpectContact(const SphereContact& actual, float depth, const Vector3& normal) {
    EXPECT_NEAR(actual.depth, depth, kTolerance);
    if (depth == 0.0f) {
        // Compared exactly, so a tiny leftover depth or a normal without a depth also fails.
        EXPECT_EQ(actual, SphereContact{}) << "no contact is reported as all zero";
    } else {
        ExpectVectorNear(actual.normal, normal);
    }
}

// A floor-like box: 4 wide, 2 high, 6 deep, turned 30 degrees about y, centred at (1, 2, 3).
Matrix TurnedBox() {
    // The turn is about y, so the top face stays level at y = 3 and its normal is still straight
    // up.
    return MatrixScaling(4, 2, 6) * MatrixRotationY(0.5235988f) * MatrixTranslation(1, 2, 3);
}

// A point given in the turned box's unit space, in world space.
Vector3 InTurnedBox(const Vector3& unitPoint) {
    return Vec3TransformCoord(unitPoint, TurnedBox());
}

struct BoxCase {
    const char* what;
    Matrix world;
    Vector3 center;
    float radius;
    float depth;
    Vector3 normal;
};

// In the edge row the closest point is (0.5, 0.5, 0.2), at an offset of (0.3, 0.4, 0) and a
// distance of 0.5. The depth is 0.6 - 0.5 = 0.1, and the offset divided by its length gives the
// normal (0.6, 0.8, 0).
TEST(BoxContact, CasesOfTheUnitBoxCarriedByItsWorldMatrix) {
    const Vector3 turnedUp{0, 1, 0};
    // Normalising removes the scale of 4, so that multiplying by 0.45 below moves the centre 0.45
    // world units off the face.
    const Vector3 turnedX = Vec3Normalize(TurnedBox().Row(0));
    const BoxCase cases[] = {
        {"touching the top face is no contact", Matrix(), {0, 1.0f, 0}, 0.5f, 0, {}},
        {"overlapping the top face by 0.25", Matrix(), {0, 0.75f, 0}, 0.5f, 0.25f, {0, 1, 0}},
        {"overlapping the -x face", Matrix(), {-0.875f, 0.1f, -0.2f}, 0.5f, 0.125f, {-1, 0, 0}},
        {"outside an edge", Matrix(), {0.8f, 0.9f, 0.2f}, 0.6f, 0.1f, {0.6f, 0.8f, 0}},
        {"outside a corner", Matrix(), {0.7f, 0.7f, 0.6f}, 0.5f, 0.2f, {2.0f / 3, 2.0f / 3, 1.0f / 3}},
        {"beyond the bounding sphere", Matrix(), {5, 5, 5}, 0.5f, 0, {}},
        {"centre 0.1 below the top face", Matrix(), {0, 0.4f, 0}, 0.48f, 0.38f, {0, -1, 0}},
        {"centre inside, nearest face chosen among axes",
         MatrixScaling(12, 1, 12),
         {1, 0.4f, 0},
         0.48f,
         0.38f,
         {0, -1, 0}},
        {"turned box, on its top face", TurnedBox(), InTurnedBox({0.1f, 0.5f, 0.2f}) + Vector3{0, 0.3f, 0},
         0.5f, 0.2f, turnedUp},
        {"turned box, on its +x face", TurnedBox(), InTurnedBox({0.5f, 0.2f, -0.3f}) + turnedX * 0.45f, 0.5f,
         0.05f, turnedX},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectContact(TestBoxSphere(c.world, c.center, c.radius), c.depth, c.normal);
    }
}

} // namespace
