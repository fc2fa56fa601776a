/*
 * Counts a slide between 0 and -19, so a full trip is 19 moves of 60, or 1140 pixels, and can turn
 * back midway.
 */
#include "ui/MenuSlide.h"

namespace {

constexpr float kSlidePixels = 60.0f;
constexpr int32_t kLastSlideStep = -19;

} // namespace

float MenuSlideStep(bool slideOut, int32_t& slideStep) {
    if (slideOut && slideStep > kLastSlideStep) {
        --slideStep;
        return -kSlidePixels;
    }
    if (!slideOut && slideStep < 0) {
        ++slideStep;
        return kSlidePixels;
    }
    return 0.0f;
}
