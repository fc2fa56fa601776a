/*
 * Reaches the events through the engine state and resets them by assigning over the same object,
 * so references already taken stay valid.
 */
#include "ui/ScreenEvents.h"

#include "engine/EngineState.h"

ScreenEvents& GetScreenEvents() {
    return Engine().Held<ScreenEvents>();
}

void ResetScreenEvents() {
    GetScreenEvents() = ScreenEvents{};
}
