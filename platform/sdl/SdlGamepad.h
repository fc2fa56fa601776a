#pragma once
#include "platform/Host.h"

#include <SDL2/SDL.h>

// Pad 0: the first game controller SDL offers, read the way XInput reports a pad.
class SdlGamepad {
public:
    SdlGamepad() = default;
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;
    ~SdlGamepad();

    // Follows controllers being plugged in and out.
    void HandleEvent(const SDL_Event& event);
    uint32_t Read(GamepadState& state);

private:
    void OpenFirst();
    void Close();

    SDL_GameController* controller = nullptr;
};
