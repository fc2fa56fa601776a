/*
 * Hands the volume settings to the sound system as fractions: 80 becomes 0.8.
 */
#include "game/Game.h"

#include "audio/Sound.h"

void Game::ApplySettings() {
    // Sound.
    if (sound != nullptr) {
        sound->SetPartVolumes(static_cast<float>(settings.musicVolume) * 0.01f,
                              static_cast<float>(settings.effectsVolume) * 0.01f);
    }
}
