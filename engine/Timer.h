#pragma once
#include "engine/GameObject.h"

#include <cstdint>

// A seconds counter that counts down to 0 (and stops there) or up. The game mode sets the fields.
// Stands still while the game is paused (the pause menu or the settings opened from it).
class Timer : public GameObject {
public:
    void EventTick(float seconds) override;

    float time = 0.0f;
    float initialTime = 0.0f;
    bool running = false;
    int32_t countDown = 1; // 1 counts down, 0 counts up
};
