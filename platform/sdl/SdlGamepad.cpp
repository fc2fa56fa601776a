#include "platform/sdl/SdlGamepad.h"

#include <algorithm>

namespace {

struct ButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};

constexpr ButtonBit kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
    {SDL_CONTROLLER_BUTTON_START, 0x0010},
    {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
    {SDL_CONTROLLER_BUTTON_A, 0x1000},
    {SDL_CONTROLLER_BUTTON_B, 0x2000},
    {SDL_CONTROLLER_BUTTON_X, 0x4000},
    {SDL_CONTROLLER_BUTTON_Y, 0x8000},
};

// SDL's vertical axes grow downwards, XInput's upwards.
int16_t Upwards(int16_t sdlValue) {
    return static_cast<int16_t>(std::min(-static_cast<int32_t>(sdlValue), 32767));
}

// SDL triggers run 0..32767, XInput's 0..255.
uint8_t TriggerByte(int16_t sdlValue) {
    return static_cast<uint8_t>(std::max<int32_t>(sdlValue, 0) * 255 / 32767);
}

} // namespace

SdlGamepad::~SdlGamepad() {
    Close();
}

void SdlGamepad::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && controller == nullptr) {
        OpenFirst();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller != nullptr &&
               event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))) {
        Close();
        OpenFirst();
    }
}

uint32_t SdlGamepad::Read(GamepadState& state) {
    if (controller == nullptr || !SDL_GameControllerGetAttached(controller)) {
        return kGamepadNotConnected;
    }
    SDL_GameControllerUpdate();
    state = {};
    for (const ButtonBit& entry : kButtonBits) {
        if (SDL_GameControllerGetButton(controller, entry.button)) {
            state.buttons |= entry.bit;
        }
    }
    state.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    state.thumbLX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.thumbLY = Upwards(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    state.thumbRX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    state.thumbRY = Upwards(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
    return kGamepadOk;
}

void SdlGamepad::OpenFirst() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            controller = SDL_GameControllerOpen(i);
            if (controller != nullptr) {
                return;
            }
        }
    }
}

void SdlGamepad::Close() {
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
}
