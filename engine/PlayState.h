#pragma once
#include <cstdint>

class Timer;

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

// What the game mode tells the layers below it about play. The game mode is the one play state
// (it derives from this); while none exists, play reads as the title with nothing frozen.
struct PlayState {
    PlayState();
    ~PlayState();
    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    GamePhase phase = GamePhase::TITLE;
    int32_t shownLevel = 0; // level shown behind the title
    Timer* timer = nullptr; // the countdown of the stage; replaced by every new one

    static PlayState* Current;
};

// The phase of the current play state; the title without one.
GamePhase CurrentPhase();
// The pause menu or its settings screen: play, the countdown, delays and the task queue stand still.
bool IsFrozenPhase(GamePhase phase);
bool IsGameFrozen();
