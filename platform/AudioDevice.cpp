#include "platform/AudioDevice.h"

#include <cmath>

float GainFromAttenuation(int32_t hundredthsOfDecibel) {
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}
