#include "engine/Timer.h"

#include "engine/PlayState.h"

void Timer::EventTick(float seconds) {
    // Paused is paused, with the settings open too: the world stands still, so does the clock.
    if (IsGameFrozen() || !running) {
        return;
    }
    if (countDown != 0) {
        time -= seconds;
        if (time <= 0.0f) {
            time = 0.0f;
            running = false;
        }
    } else {
        time += seconds;
    }
}
