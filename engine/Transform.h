#pragma once
#include "base/Math.h"

#include <vector>

// A place in a parent/child hierarchy of row-vector matrices: world = local × parent.world.
// A second base class of placed objects; parents neither own nor destroy their children.
class Transform {
public:
    // local = *initialLocal (identity when null), attached to parent when given.
    explicit Transform(Transform* parent = nullptr, const Matrix* initialLocal = nullptr);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    // Leaves the parent; the children become roots that keep their last matrices.
    virtual ~Transform();

    // Called after world has been recomputed by UpdateWorldFromLocal (and by UpdateLocalFromWorld
    // when asked to notify).
    virtual void OnTransformChanged() {}

    // Attaches to newParent (null detaches) without moving in the world; a request that would make
    // a cycle is ignored.
    void SetParent(Transform* newParent);
    // Leaves the parent, keeping the world placement.
    void Detach();
    // After a change of local: recomputes world and every descendant's world, then notifies.
    void UpdateWorldFromLocal();
    // After a change of world: recomputes local and every descendant's world.
    void UpdateLocalFromWorld(bool notify);

    // Lengths of the first three rows of world: the x, y and z scale.
    Vector3 GetScale() const;
    // Replaces the rotation in world (yaw about y, pitch about x, roll about z), keeping scale and position.
    void SetRotation(float yaw, float pitch, float roll);
    // The same with a quaternion; local and the children follow only when notify is set.
    void SetRotationQuaternion(const Quaternion* rotation, bool notify);

    Matrix world;
    Matrix local;
    std::vector<Transform*> children;
    Transform* parent = nullptr;

private:
    void ReplaceRotation(const Matrix& rotation, bool rotationIsIdentity);
};
