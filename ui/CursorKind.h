#pragma once
#include <cstdint>

// The mouse cursors the game shows.
enum class CursorKind : uint8_t {
    MOUSE_ARROW = 0,
    MOUSE_HAND = 1,
    HAND_OPEN = 2,
    HAND_HOLD = 3,
    HAND_HOLD_IN_MOVIE = 4,
    WAIT = 5,
};

// The cursor the menus ask for outside play (the arrow until asked otherwise); the game mode shows
// it, and the hands while a stage is played.
void RequestCursor(CursorKind kind);
CursorKind RequestedCursor();
