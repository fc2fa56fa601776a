#include "engine/Timer.h"

#include "engine/PlayState.h"

void Timer::EventTick(float seconds) {
    if (IsGamePaused() || !running) {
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
