#pragma once
#include <SDL2/SDL_scancode.h>
#include <cstdint>

// The virtual-key code a physical key reports (US layout positions), or 0 for keys the game never sees.
// Takes a plain int: values outside the scancode enum are not valid enum values.
int32_t VirtualKeyFromScancode(int scancode);
