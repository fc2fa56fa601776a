#include "render/DayNightCycleSkyBoxEasing.h"

#include <algorithm>
#include <cmath>

void StepTowards(float& value, float target, float step) {
    if (target > value) {
        value = std::min(value + step, target);
    } else if (target < value) {
        value = std::max(value - step, target);
    }
}

bool ColorEase(Vector4& current, const Vector4& target, float speed) {
    const bool atTarget = current == target;
    const Vector4 direction = Vec4Normalize(target - current);
    const float share = 0.1f * speed;
    StepTowards(current.x, target.x, share * std::fabs(direction.x));
    StepTowards(current.y, target.y, share * std::fabs(direction.y));
    StepTowards(current.z, target.z, share * std::fabs(direction.z));
    StepTowards(current.w, target.w, share * std::fabs(direction.w));
    return atTarget;
}

bool ScalarEase(float& current, float target, float speed) {
    const bool atTarget = current == target;
    StepTowards(current, target, 0.1f * std::fabs(speed));
    return atTarget;
}
