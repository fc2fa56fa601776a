/*
 * Keeps the local and world matrices of a hierarchy in step. A change of local flows down through
 * UpdateWorldFromLocal, a change of world is turned back into local by UpdateLocalFromWorld, and
 * both then recompute the children from their unchanged local. Attaching and detaching hold world
 * fixed and rewrite local.
 */
#include "engine/Transform.h"

#include <algorithm>

Transform::Transform(Transform* parent, const Matrix* initialLocal) {
    if (initialLocal != nullptr) {
        local = *initialLocal;
    }
    if (parent != nullptr) {
        // SetParent keeps world and derives local from it, so world must hold the final placement
        // first.
        world = local * parent->world;
        SetParent(parent);
    } else {
        UpdateWorldFromLocal();
    }
}

Transform::~Transform() {
    Detach();
    for (Transform* child : children) {
        child->parent = nullptr;
    }
}

void Transform::SetParent(Transform* newParent) {
    if (newParent == nullptr) {
        Detach();
        return;
    }
    // Starts at newParent itself, so attaching to itself is refused too; a cycle would make the
    // walk down the children endless.
    for (const Transform* ancestor = newParent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor == this) {
            return;
        }
    }
    Detach();
    parent = newParent;
    parent->children.push_back(this);
    UpdateLocalFromWorld(true);
    UpdateWorldFromLocal();
}

void Transform::Detach() {
    if (parent == nullptr) {
        return;
    }
    std::erase(parent->children, this);
    // Cleared before the update, so that local becomes a plain copy of world.
    parent = nullptr;
    UpdateLocalFromWorld(false);
    UpdateWorldFromLocal();
}

void Transform::UpdateWorldFromLocal() {
    // An untouched identity parent is the common case (the board before it tilts, every root).
    if (parent != nullptr && !parent->world.IsIdentity()) {
        world = local * parent->world;
    } else {
        world = local;
    }
    for (Transform* child : children) {
        child->UpdateWorldFromLocal();
    }
    OnTransformChanged();
}

// With the parent moved by x = 10 and world at x = 13, local comes out at x = 3.
void Transform::UpdateLocalFromWorld(bool notify) {
    local = world;
    if (parent != nullptr && !parent->world.IsIdentity()) {
        // A degenerate parent has no inverse; local then keeps the world placement.
        if (const std::optional<Matrix> inverse = MatrixInverse(parent->world)) {
            local = world * *inverse;
        }
    }
    for (Transform* child : children) {
        child->UpdateWorldFromLocal();
    }
    if (notify) {
        OnTransformChanged();
    }
}

Vector3 Transform::GetScale() const {
    return {Length(world.Row(0)), Length(world.Row(1)), Length(world.Row(2))};
}

void Transform::SetRotation(float yaw, float pitch, float roll) {
    ReplaceRotation(MatrixRotationYawPitchRoll(yaw, pitch, roll), false);
    UpdateLocalFromWorld(true);
}

void Transform::SetRotationQuaternion(const Quaternion* rotation, bool notify) {
    const Matrix matrix = MatrixRotationQuaternion(*rotation);
    ReplaceRotation(matrix, matrix.IsIdentity());
    if (notify) {
        UpdateLocalFromWorld(true);
    }
}

// Rebuilds world as scale, then rotation, then translation in the fourth row, the order row
// vectors need. Only world changes: until UpdateLocalFromWorld runs, local is stale and a call of
// UpdateWorldFromLocal would undo the rotation.
void Transform::ReplaceRotation(const Matrix& rotation, bool rotationIsIdentity) {
    const Vector3 scale = GetScale();
    const Vector3 position = world.Translation();
    Matrix placed = MatrixScaling(scale.x, scale.y, scale.z);
    if (!rotationIsIdentity) {
        placed = placed * rotation;
    }
    placed._41 = position.x;
    placed._42 = position.y;
    placed._43 = position.z;
    placed._44 = 1.0f;
    world = placed;
}
