/*
 * Steps a colour or a single opacity towards a target and reports whether it had already arrived,
 * which lets the caller tell when a whole set has settled.
 */
#include "render/DayNightCycleSkyBoxEasing.h"

#include <cmath>

bool ColorEase(Vector4& current, const Vector4& target, float speed) {
    const bool atTarget = current == target;
    // A gap of (0.3, 0.4, 0, 0) gives shares 0.6 and 0.8; at speed 0.1 the first two components
    // move by 0.006 and 0.008, so all components head straight for the target.
    const Vector4 direction = Vec4Normalize(target - current);
    const float share = 0.1f * speed;
    current.x = StepToward(current.x, target.x, share * std::fabs(direction.x));
    current.y = StepToward(current.y, target.y, share * std::fabs(direction.y));
    current.z = StepToward(current.z, target.z, share * std::fabs(direction.z));
    current.w = StepToward(current.w, target.w, share * std::fabs(direction.w));
    return atTarget;
}

bool ScalarEase(float& current, float target, float speed) {
    const bool atTarget = current == target;
    current = StepToward(current, target, 0.1f * std::fabs(speed));
    return atTarget;
}
