#pragma once
#include "engine/GameObject.h"

#include <cstdint>
#include <functional>

// Runs a callable after a number of frames (milliseconds counted at 60 frames per second), then
// destroys itself. Creating one is all a caller does: the registry owns it. Stands still while the
// game is paused.
class Delay : public GameObject {
public:
    Delay(std::function<void()> callback, uint64_t milliseconds);

    void EventTick(float seconds) override;

    uint64_t ticksCounted = 0;
    std::function<void()> callback;
    uint64_t delayTicks = 0;
};
