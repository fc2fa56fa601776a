#pragma once
#include "engine/GameObject.h"
#include "game/CursorKind.h"
#include "game/GamePhase.h"
#include "storage/SaveData.h"

#include <cstdint>
#include <functional>

// The game mode: one instance, created by the entry point, holding the phase the rest of the game reads.
class Game : public GameObject {
public:
    Game();
    ~Game() override;

    void EventBeginPlay() override {}
    // Runs this frame's share of the queued tasks, except while the pause menu or its settings are open.
    void EventTick(float seconds) override;
    void EventKeyDown(KeyEvent) override {}
    void EventKeyUp(KeyEvent) override {}
    void EventMouseButtonDown(MouseButtonEvent&) override {}
    void EventMouseButtonUp(MouseButtonEvent&) override {}

    // The world's events. The camera raises the first when its start move ends; the ball raises the
    // second when it touches the goal in play, which ends play (phase 5) at once. The game flow hangs
    // its reactions on the hooks.
    void CustomEvent__TitleCameraMoveEnded();
    void CustomEvent__StageCleared();
    std::function<void()> onTitleCameraMoveEnded;
    std::function<void()> onStageCleared;

    GamePhase phase = GamePhase::TITLE;
    GamePhase phaseBeforePause = GamePhase::TITLE;
    int32_t shownLevel = 0;
    CursorKind cursorKind = CursorKind::MOUSE_ARROW; // asked for by the menus outside play
    SaveData saveData{};                             // progress and preferences, read at start, written at exit

    static Game* Instance;
};

// Pause menu or its settings screen open: play, delays and the task queue stand still.
bool IsGameFrozen();
// Pause menu open (the settings screen opened from it lets the countdown run).
bool IsGamePaused();
