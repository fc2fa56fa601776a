/*
 * Counts ticks while the game is not frozen, then runs the callback once and destroys itself.
 */
#include "engine/Delay.h"

#include "engine/PlayState.h"

Delay::Delay(std::function<void()> callback, uint64_t milliseconds)
    : callback(std::move(callback)), delayTicks(milliseconds * 60 / 1000) {}

void Delay::EventTick(float) {
    if (IsGameFrozen()) {
        return;
    }
    // 100 ms makes delayTicks 6, so the eighth unfrozen tick fires.
    if (callback && ticksCounted > delayTicks) {
        callback();
        callback = nullptr;
        GameObject::Destroy(this);
        return;
    }
    ++ticksCounted;
}
