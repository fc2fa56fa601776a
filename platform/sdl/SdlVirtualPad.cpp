/*
 * Attaches a virtual SDL game controller and drives it from a text file that grows while the
 * program runs. FromEnvironment creates the pad, and each Apply reads on from the offset where the
 * previous one stopped, passing complete lines to ApplyLine.
 */
#include "platform/sdl/SdlVirtualPad.h"

#include "base/Debug.h"
#include "base/Utf8Path.h"

#include <algorithm>
#include <fstream>
#include <sstream>

std::unique_ptr<SdlVirtualPad> SdlVirtualPad::FromEnvironment() {
    const char* path = SDL_getenv("PIBO_VIRTUAL_PAD");
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (joystick == nullptr) {
        // Printed before the detach below, which could replace SDL's error text.
        DebugPrint("[ Gamepad ] no virtual pad: {}\n", SDL_GetError());
        if (index >= 0) {
            SDL_JoystickDetachVirtual(index);
        }
        return nullptr;
    }
    return std::unique_ptr<SdlVirtualPad>(new SdlVirtualPad(path, joystick, index));
}

SdlVirtualPad::SdlVirtualPad(std::string scriptPath, SDL_Joystick* joystick, int deviceIndex)
    : scriptPath(std::move(scriptPath)), joystick(joystick), deviceIndex(deviceIndex) {}

SdlVirtualPad::~SdlVirtualPad() {
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(deviceIndex);
}

void SdlVirtualPad::Apply() {
    // Opened afresh on each call, in binary so that line lengths match byte offsets in the file.
    std::ifstream script(Utf8Path(scriptPath), std::ios::binary);
    if (!script || !script.seekg(readUpTo)) {
        return;
    }
    std::string line;
    // Only whole lines: one the test is still writing waits for the next call.
    while (std::getline(script, line) && !script.eof()) {
        // The 1 is the newline that getline drops: "a 1" and its newline advance the offset by 4.
        readUpTo += static_cast<std::streamoff>(line.size()) + 1;
        ApplyLine(line);
    }
}

void SdlVirtualPad::ApplyLine(const std::string& line) {
    std::istringstream words(line);
    std::string control;
    int32_t value = 0;
    // A blank line, a missing value or a number too large for int32_t changes nothing.
    if (!(words >> control >> value)) {
        return;
    }
    // Button names are tried first, then axis names; a name that is neither is ignored.
    if (const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(control.c_str());
        button != SDL_CONTROLLER_BUTTON_INVALID) {
        SDL_JoystickSetVirtualButton(joystick, button, value != 0 ? SDL_PRESSED : SDL_RELEASED);
    } else if (const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(control.c_str());
               axis != SDL_CONTROLLER_AXIS_INVALID) {
        // Clamped before narrowing so that 40000 becomes 32767 and does not wrap to a negative
        // value.
        SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(std::clamp(value, -32768, 32767)));
    }
}
