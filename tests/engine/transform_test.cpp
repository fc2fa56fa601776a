/*
 * Checks that a tree of transforms keeps its two matrices in step, with world equal to local *
 * parent.world, or to local alone without a parent. Tests either write one matrix directly and
 * call the update that derives the other, or change the parent or rotation and look at both. They
 * also pin down which calls notify, and what remains of the links when a parent is refused,
 * replaced or destroyed.
 */
#include "engine/Transform.h"
#include "support/Expectations.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts change notifications.
class Counted : public Transform {
public:
    using Transform::Transform;
    void OnTransformChanged() override { ++changes; }
    int changes = 0;
};

// SetParent leaves world untouched, hence the exact comparison, and derives local from it: x is 1
// - 10 = -9. Detach holds the world placement too, so local returns to (1, 2, 3).
TEST(TransformTest, AttachingKeepsTheWorldPlacement) {
    const Matrix parentPlace = MatrixTranslation(10, 0, 0);
    const Matrix childPlace = MatrixTranslation(1, 2, 3);
    Transform parent(nullptr, &parentPlace);
    Transform child(nullptr, &childPlace);
    child.SetParent(&parent);
    EXPECT_EQ(child.world, childPlace);
    ExpectMatrixNear(child.local, MatrixTranslation(-9, 2, 3));
    EXPECT_EQ(child.parent, &parent);
    ASSERT_EQ(parent.children.size(), 1u);

    child.Detach();
    EXPECT_EQ(child.parent, nullptr);
    EXPECT_TRUE(parent.children.empty());
    ExpectMatrixNear(child.local, childPlace);
    ExpectMatrixNear(child.world, childPlace);
}

// Unlike SetParent, the constructor takes the matrix as local when a parent is given, so the child
// moves: world x is 1 + 10 = 11.
TEST(TransformTest, ConstructingUnderAParentPlacesLocalRelativeToIt) {
    const Matrix parentPlace = MatrixTranslation(10, 0, 0);
    const Matrix childLocal = MatrixTranslation(1, 2, 3);
    Transform parent(nullptr, &parentPlace);
    Transform child(&parent, &childLocal);
    ExpectMatrixNear(child.world, MatrixTranslation(11, 2, 3));
    ExpectMatrixNear(child.local, childLocal);
}

TEST(TransformTest, CyclesAreRefused) {
    Transform root;
    Transform middle(&root);
    Transform leaf(&middle);
    // The root is offered itself, its child and its grandchild. A refusal is silent and leaves the
    // old parent in place, here null; for middle below it is still root.
    for (Transform* newParent : {&root, &middle, &leaf}) {
        root.SetParent(newParent);
        EXPECT_EQ(root.parent, nullptr);
    }
    middle.SetParent(&middle);
    EXPECT_EQ(middle.parent, &root);
    EXPECT_EQ(root.children, (std::vector<Transform*>{&middle}));
    EXPECT_EQ(middle.children, (std::vector<Transform*>{&leaf}));
}

TEST(TransformTest, AttachingTwiceKeepsOneEntryAndMovingToAnotherParentLeavesTheFirst) {
    Transform first, second, child;
    child.SetParent(&first);
    // A repeated attach must not add a second entry, or a later move would leave a stale pointer
    // in the first parent's list.
    child.SetParent(&first);
    EXPECT_EQ(first.children.size(), 1u);
    child.SetParent(&second);
    EXPECT_TRUE(first.children.empty());
    EXPECT_EQ(second.children, (std::vector<Transform*>{&child}));
    child.SetParent(nullptr);
    EXPECT_TRUE(second.children.empty());
    EXPECT_EQ(child.parent, nullptr);
}

TEST(TransformTest, ParentChangesReachEveryDescendant) {
    const Matrix offset = MatrixTranslation(0, 1, 0);
    Transform board;
    Transform actor(&board, &offset);
    Transform part(&actor, &offset);
    // Writing world by hand leaves local and the descendants behind until the update below brings
    // them along.
    board.world = MatrixRotationZ(0.5f) * MatrixTranslation(5, 0, 0);
    board.UpdateLocalFromWorld(true);
    ExpectMatrixNear(actor.world, offset * board.world);
    ExpectMatrixNear(part.world, offset * offset * board.world);

    // The opposite direction: local is written and world derived. Each of the two descendants adds
    // 1 in y, so part ends at (0, 2, 7).
    board.local = MatrixTranslation(0, 0, 7);
    board.UpdateWorldFromLocal();
    ExpectMatrixNear(part.world, MatrixTranslation(0, 2, 7));
}

TEST(TransformTest, SetRotationKeepsScaleAndPosition) {
    Transform object;
    // Only world is set, so SetRotation has to take scale and position from there; the last check
    // shows that it brings local back in line as well.
    object.world = MatrixScaling(2, 2, 2) * MatrixRotationY(1.0f) * MatrixTranslation(4, 5, 6);
    object.SetRotation(0, 0, 0);
    ExpectMatrixNear(object.world, MatrixScaling(2, 2, 2) * MatrixTranslation(4, 5, 6));

    // The angles go in the same order as for MatrixRotationYawPitchRoll, and replace the earlier
    // rotation instead of adding to it.
    object.SetRotation(0.3f, -0.7f, 1.1f);
    ExpectMatrixNear(object.world, MatrixScaling(2, 2, 2) * MatrixRotationYawPitchRoll(0.3f, -0.7f, 1.1f) *
                                       MatrixTranslation(4, 5, 6));
    const Vector3 scale = object.GetScale();
    EXPECT_NEAR(scale.x, 2.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 2.0f, 1e-5f);
    EXPECT_NEAR(scale.z, 2.0f, 1e-5f);
    ExpectMatrixNear(object.local, object.world);
}

TEST(TransformTest, SetRotationUnderAParentReexpressesLocal) {
    // With a parent scaled unevenly, local is not simply the rotation that was asked for, so the
    // test multiplies it back by the parent instead of expecting a fixed matrix.
    const Matrix parentPlace = MatrixScaling(1, 3, 1) * MatrixTranslation(0, 0, 10);
    Transform parent(nullptr, &parentPlace);
    const Matrix childLocal = MatrixTranslation(1, 0, 0);
    Transform child(&parent, &childLocal);
    child.SetRotation(0.0f, 0.5f, 0.0f);
    ExpectMatrixNear(child.local * parent.world, child.world);
}

TEST(TransformTest, QuaternionRotationMovesLocalOnlyWhenAskedToNotify) {
    const Matrix parentPlace = MatrixTranslation(0, 0, 10);
    Transform parent(nullptr, &parentPlace);
    Counted child(&parent);
    const int changesBefore = child.changes;
    const Matrix localBefore = child.local;
    const Quaternion turn = QuaternionRotationAxis({0, 0, 1}, 0.5f);

    // Without notification only world turns, and local keeps its old value until a later call
    // re-expresses it.
    child.SetRotationQuaternion(&turn, false);
    ExpectMatrixNear(child.world, MatrixRotationQuaternion(turn) * parentPlace);
    EXPECT_EQ(child.local, localBefore);
    EXPECT_EQ(child.changes, changesBefore);

    // The same turn again gives that turn once, not twice, because the quaternion sets the
    // rotation outright.
    child.SetRotationQuaternion(&turn, true);
    ExpectMatrixNear(child.local, MatrixRotationQuaternion(turn));
    EXPECT_EQ(child.changes, changesBefore + 1);

    const Quaternion none;
    child.SetRotationQuaternion(&none, true);
    ExpectMatrixNear(child.local, Matrix::Identity());
}

TEST(TransformTest, NotificationsFollowTheUpdates) {
    Counted object;
    EXPECT_EQ(object.changes, 0); // a base's constructor cannot reach the derived class
    object.UpdateWorldFromLocal();
    EXPECT_EQ(object.changes, 1);
    // This update notifies only when passed true, whereas UpdateWorldFromLocal takes no flag and
    // notified above.
    object.UpdateLocalFromWorld(false);
    EXPECT_EQ(object.changes, 1);
    object.UpdateLocalFromWorld(true);
    EXPECT_EQ(object.changes, 2);
}

TEST(TransformTest, ChildrenOfADestroyedParentKeepTheirLastMatrices) {
    const Matrix parentPlace = MatrixTranslation(10, 0, 0);
    const Matrix childLocal = MatrixTranslation(1, 2, 3);
    // Held by pointer so that the parent can die while its child and its own parent are still
    // alive.
    auto parent = std::make_unique<Transform>(nullptr, &parentPlace);
    Transform child(parent.get(), &childLocal);
    Transform grandParent;
    parent->SetParent(&grandParent);
    parent.reset();

    // Destruction unlinks both ways but, unlike Detach, does not re-express local: world x stays
    // 11 while local x stays 1. The update at the end therefore moves the child to x = 1.
    EXPECT_EQ(child.parent, nullptr);
    EXPECT_TRUE(grandParent.children.empty());
    ExpectMatrixNear(child.world, MatrixTranslation(11, 2, 3));
    ExpectMatrixNear(child.local, childLocal);
    // Until it re-expresses its world, a world update falls back to the old local.
    child.UpdateWorldFromLocal();
    ExpectMatrixNear(child.world, childLocal);
}

} // namespace
