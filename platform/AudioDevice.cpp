/*
 * Converts attenuation to linear gain as 10^(dB/20): -2000 hundredths gives 10^-1, which is 0.1.
 */
#include "platform/AudioDevice.h"

#include <cmath>

float GainFromAttenuation(int32_t hundredthsOfDecibel) {
    constexpr int32_t kSilence = -10000;
    if (hundredthsOfDecibel <= kSilence) {
        return 0.0f;
    }
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}
