#include "game/Game.h"

Game* Game::Instance = nullptr;

Game::Game() {
    objectType = ObjectType::Game;
    Instance = this;
}

Game::~Game() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void Game::EventTick(float) {
    if (!IsGameFrozen()) {
        DrainTasks();
    }
}

void Game::CustomEvent__TitleCameraMoveEnded() {
    if (onTitleCameraMoveEnded) {
        onTitleCameraMoveEnded();
    }
}

void Game::CustomEvent__StageCleared() {
    phase = GamePhase::STAGE_CLEARED;
    if (onStageCleared) {
        onStageCleared();
    }
}

bool IsGameFrozen() {
    return Game::Instance != nullptr &&
           (Game::Instance->phase == GamePhase::PAUSED || Game::Instance->phase == GamePhase::PAUSE_SETTINGS);
}

bool IsGamePaused() {
    return Game::Instance != nullptr && Game::Instance->phase == GamePhase::PAUSED;
}
