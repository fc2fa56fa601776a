#pragma once
#include <cstdint>

// The mouse cursors the game mode shows; the menus ask for the first two.
enum class CursorKind : uint8_t {
    MOUSE_ARROW = 0,
    MOUSE_HAND = 1,
    HAND_OPEN = 2,
    HAND_HOLD = 3,
    HAND_HOLD_IN_MOVIE = 4,
    WAIT = 5,
};
