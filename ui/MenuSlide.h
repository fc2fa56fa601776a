#pragma once
#include <cstdint>

// The title menu and the stage list slide sideways 60 viewport pixels per update, between home
// (step 0) and out of view (step -19).
// Advances `slideStep` one step towards where `slideOut` asks and returns the pixels to move this
// update: -60 out, +60 in, 0 once there.
float MenuSlideStep(bool slideOut, int32_t& slideStep);
