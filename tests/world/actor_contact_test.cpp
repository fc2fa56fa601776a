/*
 * Checks sphere contacts against a unit box and a convex hull, and the closest-point query on a
 * triangle, with expected values worked out by hand. A contact is a depth and a normal, and a miss
 * must equal the all-zero contact. The hull cases build a unit cube from its corners and use the
 * box test as the reference while the sphere's centre is outside. With the centre inside, the two
 * tests give different depths and opposite normals.
 */
#include "world/ActorContact.h"

#include "world/ConvexHull.h"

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
    // A depth of zero demands an exactly empty contact, so the normal written in such a row is not
    // read.
    if (depth == 0.0f) {
        EXPECT_EQ(actual, SphereContact{}) << "no contact is reported as all zero";
    } else {
        ExpectVectorNear(actual.normal, normal);
    }
}

// A floor-like box: 4 wide, 2 high, 6 deep, turned 30 degrees about y, centred at (1, 2, 3).
Matrix TurnedBox() {
    // Scaling comes first so that it acts along the box's own axes. The top face lies at y = 2 + 1
    // = 3.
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

// The depth is the radius minus the distance to the closest surface point. In the corner row the
// offset is (0.2, 0.2, 0.1) with length 0.3, so 0.5 - 0.3 = 0.2. With the centre 0.1 inside it is
// 0.48 - 0.1 = 0.38, and the normal points from the face to the centre, here downwards.
TEST(BoxContact, CasesOfTheUnitBoxCarriedByItsWorldMatrix) {
    const Vector3 turnedUp{0, 1, 0};
    // Row 0 is the box's x axis in world space and is 4 long from the scaling, so it needs
    // normalising before it can serve as a normal.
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

// The vector runs from the point to the triangle, and the plane distance is signed, negative
// below. Beyond edge BC the closest point to (1, 3, 1) is (0.5, 0, 0.5), which gives (-0.5, -3,
// -0.5).
TEST(TriangleProximity, InsideEdgeAndCornerRegions) {
    // (B - A) x (C - A) points up (+y).
    const Vector3 a{0, 0, 0}, b{0, 0, 1}, c{1, 0, 0};
    struct Case {
        const char* what;
        Vector3 point;
        Vector3 toClosest;
        float planeDistance;
    } cases[] = {
        {"above the inside", {0.2f, 2, 0.2f}, {0, -2, 0}, 2},
        {"below the inside", {0.2f, -1, 0.2f}, {0, 1, 0}, -1},
        {"beyond edge AB", {-1, 1, 0.5f}, {1, -1, 0}, 1},
        {"beyond edge BC", {1, 3, 1}, {-0.5f, -3, -0.5f}, 3},
        {"beyond corner C", {2, 0, -1}, {-1, 0, 1}, 0},
        {"beyond corner A", {-1, -2, -1}, {1, 2, 1}, -2},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        const TriangleProximity proximity = ClosestPointOfTriangle(a, b, c, t.point);
        ExpectVectorNear(proximity.toClosest, t.toClosest);
        EXPECT_NEAR(proximity.planeDistance, t.planeDistance, kTolerance);
    }
}

class HullContact : public testing::Test {
protected:
    void SetUp() override {
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f})
                    hull.points.push_back({x, y, z});
        // Whatever the hull builder writes to stderr is captured and dropped, which keeps it out
        // of the test output.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(CreateConvexHull(hull));
        testing::internal::GetCapturedStderr();
    }

    HullJob hull;
};

TEST_F(HullContact, OutsideAFaceMatchesTheBoxTest) {
    const Matrix world = MatrixScaling(2, 1, 2) * MatrixTranslation(3, 0, 0);
    for (const Vector3& center :
         {Vector3{3, 0.75f, 0.3f}, Vector3{4.2f, -0.1f, 0}, Vector3{3.5f, 0, -1.3f}}) {
        const SphereContact box = TestBoxSphere(world, center, 0.5f);
        const SphereContact fromHull = TestHullSphere(hull, world, center, 0.5f);
        // Without a real overlap, two empty contacts would agree and the comparison would prove
        // nothing.
        ASSERT_GT(box.depth, 0.0f);
        EXPECT_NEAR(fromHull.depth, box.depth, kTolerance);
        ExpectVectorNear(fromHull.normal, box.normal);
    }
}

TEST_F(HullContact, CentreInsideCountsTheDistanceAsNegativeAndKeepsTheOutwardNormal) {
    const SphereContact contact = TestHullSphere(hull, Matrix(), {0, 0.4f, 0}, 0.48f);
    // The centre is 0.1 below the top face, which counts as -0.1, so the depth is 0.48 + 0.1 =
    // 0.58. This is the full way out through that face.
    EXPECT_NEAR(contact.depth, 0.58f, kTolerance);
    ExpectVectorNear(contact.normal, {0, 1, 0});
}

TEST_F(HullContact, TouchingOrFarIsNoContact) {
    EXPECT_EQ(TestHullSphere(hull, Matrix(), {0, 1.0f, 0}, 0.5f), SphereContact{});
    EXPECT_EQ(TestHullSphere(hull, MatrixTranslation(10, 0, 0), {0, 0, 0}, 0.5f), SphereContact{});
}

} // namespace
