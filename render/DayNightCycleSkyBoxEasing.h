#pragma once
// The gentle moves of the day-night sky: colours and opacities ease towards their targets at a
// speed that is high while the sky first settles and low afterwards.
#include "base/Math.h"

// Every component moves by 0.1 × speed times its share of the direction to the target, without
// passing it. True when the colour was already at its target before the step.
bool ColorEase(Vector4& current, const Vector4& target, float speed);

// Moves by 0.1 × |speed| without passing the target. True when it was already there.
bool ScalarEase(float& current, float target, float speed);
