#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

// A game controller that exists only in software, for playing the game from a test without a
// device: attached when PIBO_VIRTUAL_PAD names a file, whose lines "<control> <value>" set its
// buttons (a, b, y, start, dpup, ... with 1 or 0) and axes (leftx, lefty, rightx, righty with
// -32768..32767, y growing downwards) as the test appends them.
class SdlVirtualPad {
public:
    // Null unless the environment asks for one and SDL can attach it.
    static std::unique_ptr<SdlVirtualPad> FromEnvironment();
    SdlVirtualPad(const SdlVirtualPad&) = delete;
    SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;
    ~SdlVirtualPad();

    // Sets what the lines appended since the last call say.
    void Apply();

private:
    SdlVirtualPad(std::string scriptPath, SDL_Joystick* joystick, int deviceIndex);
    void ApplyLine(const std::string& line);

    std::string scriptPath;
    SDL_Joystick* joystick;
    int deviceIndex;
    std::streamoff readUpTo = 0;
};
