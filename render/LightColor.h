#pragma once
#include "base/Math.h"

// The light every lit drawable hands its effect as "lightColor" (r, g, b, a); white until the
// day-night cycle eases it.
inline Vector4 globalLightColor{1, 1, 1, 1};
