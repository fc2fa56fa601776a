#pragma once
#include "base/Math.h"

#include <optional>

// Where a level source puts an actor: position, rotation in degrees (yaw about y, pitch about x,
// roll about z) and scale. The level record stores it as one matrix, scale × rotation × translation.
struct Placement {
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0}; // yaw, pitch, roll in degrees
    Vector3 scale{1, 1, 1};
};

Matrix PlacementMatrix(const Placement& placement);

// A placement, with short numbers where possible, whose matrix has exactly the bits of `matrix`;
// none when the matrix is not scale × rotation × translation or no printable placement rebuilds it.
std::optional<Placement> FindPlacement(const Matrix& matrix);

// Bit-for-bit equality, telling +0 from -0: what a rebuilt file must match.
bool SameBits(const Matrix& a, const Matrix& b);
