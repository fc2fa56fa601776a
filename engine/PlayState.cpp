/*
 * Tracks the current play state and answers questions about the phase through it, reading as the
 * title when there is none.
 */
#include "engine/PlayState.h"

PlayState* PlayState::Current = nullptr;

PlayState::PlayState() {
    Current = this;
}

PlayState::~PlayState() {
    // A newer play state may have taken over, and its pointer must survive the end of an older
    // one.
    if (Current == this) {
        Current = nullptr;
    }
}

GamePhase CurrentPhase() {
    return PlayState::Current != nullptr ? PlayState::Current->phase : GamePhase::TITLE;
}

bool IsFrozenPhase(GamePhase phase) {
    return phase == GamePhase::PAUSED || phase == GamePhase::PAUSE_SETTINGS;
}

bool IsGameFrozen() {
    return IsFrozenPhase(CurrentPhase());
}
