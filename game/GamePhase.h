#pragma once
#include <cstdint>

// The game mode's phase; most subsystems read it. PAUSED and PAUSE_SETTINGS freeze play.
enum class GamePhase : uint8_t {
    TITLE = 0,
    STAGE_INTRO = 1,
    PLAYING = 2,
    PAUSED = 3,
    PAUSE_SETTINGS = 4,
    STAGE_CLEARED = 5,
    CONGRATULATION = 6,
    TIME_UP = 7,
};
