#pragma once
#include "engine/PlayState.h"
#include "storage/SaveData.h"

// The play state and the save in play as the game mode holds them, without the game mode: for the
// tests below game/ that need a phase, a level or a save record but none of the game's flow. A stage
// is built on it as the game builds one on itself: `new Stage(play, play.saveData)`.
struct PlayFixture : PlayState {
    PlayFixture() { BindSaveInPlay(&saveData); }
    ~PlayFixture() {
        if (SaveInPlay() == &saveData) {
            BindSaveInPlay(nullptr);
        }
    }

    SaveData saveData{};
};
