#pragma once
#include "base/Math.h"

#include <cstdint>
#include <string_view>

class Actor;
class StartPoint;
class Transform;

// The actor of a level record's type, placed at localMatrix (16 floats, row-major) under parent.
// Boxes, models and trigger boxes are new each call; the start and goal points are built by the
// first call of their type and returned unchanged afterwards (the level loader moves them). Null
// for a type outside 0..4. The registry owns what is built.
Actor* CreateActor(uint8_t type, const float* localMatrix, Transform* parent, std::string_view name);

// The one start point, built from the arguments if there is none yet (identity and no parent
// when they are absent).
StartPoint* GetStartPoint(const Matrix* localMatrix = nullptr, Transform* parent = nullptr);
