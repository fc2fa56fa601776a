#pragma once
#include "base/Math.h"

#include <cstdint>
#include <vector>

// One actor to draw: how far it stands from the eye, and where the board holds its unit box.
struct DrawnBox {
    float distance;
    Matrix local;
};

// The order to draw boxes given in the level's order: nearest the eye first, so that a nearer box's
// depth turns away the pixels it hides before they are shaded. Boxes that overlap keep the level's
// order among themselves and are drawn together: where their faces coincide (the tops of two
// crossing walls), the one drawn last shows, and that must not change as the eye moves. Boxes that
// only touch have no such faces in view. Returns indices into boxes.
std::vector<uint32_t> NearestFirst(const std::vector<DrawnBox>& boxes);
