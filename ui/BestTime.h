#pragma once
#include <cstdint>
#include <string>

// A best time of `ticks` game ticks (a 60th of a second each) in seconds to the hundredth, "12.34".
std::string BestTimeSeconds(uint32_t ticks);
