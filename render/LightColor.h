#pragma once
#include "base/Math.h"

// The light every lit drawable hands its effect as "lightColor" (r, g, b, a); white until the
// day-night cycle eases it. Kept in the engine state.
struct GlobalLight {
    Vector4 color{1, 1, 1, 1};
};
Vector4& GlobalLightColor();
