#include "support/DebugRecorder.h"
#include "support/Expectations.h"
#include "world/HullContact.h"

#include <gtest/gtest.h>
#include <numbers>

namespace {

struct TriangleCase {
    const char* name;
    Vector3 point, toClosest;
    float planeDistance;
};

TEST(ClosestPointOnTriangle, FindsTheNearestFaceEdgeOrCorner) {
    // Right triangle in the y = 0 plane whose front side faces +y.
    const Vector3 a{0, 0, 0}, b{0, 0, 1}, c{1, 0, 0};
    const TriangleCase cases[] = {
        {"above the inside", {0.25f, 2, 0.25f}, {0, -2, 0}, 2},
        {"below the inside", {0.25f, -3, 0.25f}, {0, 3, 0}, -3},
        {"on a corner's far side", {3, 1, -1}, {-2, -1, 1}, 1},
        {"beside the edge a-c", {0.5f, 0, -2}, {0, 0, 2}, 0},
        {"beyond the slanted edge b-c", {1, 0.5f, 1}, {-0.5f, -0.5f, -0.5f}, 0.5f},
        {"beside corner a", {-1, -1, -1}, {1, 1, 1}, -1},
        // Projects onto the line through a and b, past b: the nearest point is b, not the projection.
        {"in line with edge a-b, past b", {0, 1, 3}, {0, -1, -2}, 1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        const TrianglePointOffset offset = ClosestPointOnTriangle(a, b, c, tc.point);
        ExpectNear(offset.toClosest, tc.toClosest);
        EXPECT_NEAR(offset.planeDistance, tc.planeDistance, 1e-5f);
    }
}

class HullContactTest : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 8; ++i)
            box.points.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
        DebugRecorder debugLog;
        ASSERT_TRUE(CreateConvexHull(box));
    }

    HullJob box; // unit cube around the origin
};

struct ContactCase {
    const char* name;
    Vector3 center;
    float radius;
    float depth;
    Vector3 normal;
};

TEST_F(HullContactTest, NearestFaceGivesDepthAndOutwardNormal) {
    // The cube scaled to 2 units and moved to x = 10: it spans 9..11, −1..1, −1..1.
    const Matrix world = MatrixScaling(2, 2, 2) * MatrixTranslation(10, 0, 0);
    const ContactCase cases[] = {
        {"overlapping the top by 0.1", {10, 1.4f, 0}, 0.5f, 0.1f, {0, 1, 0}},
        {"overlapping the +x side", {11.25f, 0.2f, -0.3f}, 0.5f, 0.25f, {1, 0, 0}},
        {"just touching the top", {10, 1.5f, 0}, 0.5f, 0, {}},
        {"clear of the box", {10, 3, 0}, 0.5f, 0, {}},
        {"far away, rejected by the bounding sphere", {-50, 0, 0}, 1, 0, {}},
        // Sunk 0.1 below the top face: pushed out through it, the full radius plus the 0.1.
        {"center inside, near the top", {10, 0.9f, 0}, 0.48f, 0.58f, {0, 1, 0}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        const SphereContact contact = TestSphereAgainstHull(box, world, tc.center, tc.radius);
        EXPECT_NEAR(contact.depth, tc.depth, 1e-5f);
        ExpectNear(contact.normal, tc.normal);
    }
}

TEST_F(HullContactTest, CornerContactsMeasureTheDistanceToTheCorner) {
    // The center lies over the top face's diagonal, produced past the corner.
    const SphereContact contact = TestSphereAgainstHull(box, Matrix(), {0.8f, 0.9f, 0.8f}, 0.6f);
    EXPECT_NEAR(contact.depth, 0.6f - std::sqrt(0.09f + 0.16f + 0.09f), 1e-5f);
    // The normal is that of one of the three faces meeting at the corner.
    EXPECT_NEAR(Length(contact.normal), 1.0f, 1e-5f);
    EXPECT_NEAR(std::max({contact.normal.x, contact.normal.y, contact.normal.z}), 1.0f, 1e-5f);
}

TEST_F(HullContactTest, FollowsTheHullThroughRotation) {
    // Turned 45 degrees about z, the former +x face looks along (1, 1, 0) / √2.
    const Matrix world = MatrixRotationZ(std::numbers::pi_v<float> / 4) * MatrixTranslation(0, 5, 0);
    const Vector3 faceDirection = Vec3Normalize({1, 1, 0});
    const Vector3 center = Vector3{0, 5, 0} + faceDirection * 0.8f;
    const SphereContact contact = TestSphereAgainstHull(box, world, center, 0.4f);
    EXPECT_NEAR(contact.depth, 0.1f, 1e-5f);
    ExpectNear(contact.normal, faceDirection);
}

} // namespace
