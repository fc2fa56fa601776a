#include "stage/StageQueries.h"

#include "game/Game.h"
#include "stage/Stage.h"

uint32_t LevelInUse() {
    if (Game::Instance == nullptr) {
        return 0;
    }
    return Game::Instance->phase == GamePhase::TITLE ? Game::Instance->shownLevel
                                                     : Game::Instance->saveData.stage;
}

const std::vector<Actor*>* ActorsOfLevelInUse() {
    if (Game::Instance == nullptr || Stage::Instance == nullptr) {
        return nullptr;
    }
    const uint32_t level = LevelInUse();
    if (level >= Stage::Instance->levelActors.size()) {
        return nullptr;
    }
    return &Stage::Instance->levelActors[level];
}

Vector3 BoardPosition() {
    return Stage::Instance != nullptr ? Stage::Instance->world.Translation() : Vector3{};
}

Vector3 BoardUp() {
    return Stage::Instance != nullptr ? Vec3Normalize(Stage::Instance->world.Row(1)) : Vector3{0, 1, 0};
}
