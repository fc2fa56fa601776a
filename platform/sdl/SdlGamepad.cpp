/*
 * Reads one game controller through SDL and reports it in XInput's ranges and directions.
 * HandleEvent opens a controller when one arrives and switches to another when the one in use
 * leaves, while Read samples the open one on request. Controllers are not searched for at
 * construction, so add events must reach HandleEvent before Read finds a pad.
 */
#include "platform/sdl/SdlGamepad.h"
#include "platform/PadButton.h"

#include <algorithm>

namespace {

struct ButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};

// Read sets the bit on the right for each SDL button on the left that is held.
constexpr ButtonBit kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, pad::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad::DpadRight},
    {SDL_CONTROLLER_BUTTON_START, pad::Start},
    {SDL_CONTROLLER_BUTTON_BACK, pad::Back},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, pad::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, pad::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad::RightShoulder},
    {SDL_CONTROLLER_BUTTON_A, pad::A},
    {SDL_CONTROLLER_BUTTON_B, pad::B},
    {SDL_CONTROLLER_BUTTON_X, pad::X},
    {SDL_CONTROLLER_BUTTON_Y, pad::Y},
};

// SDL's vertical axes grow downwards, XInput's upwards.
int16_t Upwards(int16_t sdlValue) {
    // Negated in 32 bits, because -32768 becomes 32768, which does not fit; the minimum makes it
    // 32767.
    return static_cast<int16_t>(std::min(-static_cast<int32_t>(sdlValue), 32767));
}

// SDL triggers run 0..32767, XInput's 0..255.
uint8_t TriggerByte(int16_t sdlValue) {
    // Full travel gives 255, 16384 gives 127, and negative readings count as 0.
    return static_cast<uint8_t>(std::max<int32_t>(sdlValue, 0) * 255 / 32767);
}

} // namespace

SdlGamepad::~SdlGamepad() {
    Close();
}

void SdlGamepad::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && controller == nullptr) {
        // Scans all devices and does not rely on the event's index. A further pad is ignored while
        // one is open.
        OpenFirst();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller != nullptr &&
               event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))) {
        // A removal event carries an instance id, so it is compared with the open controller's and
        // other pads may leave unnoticed.
        Close();
        OpenFirst();
    }
}

uint32_t SdlGamepad::Read(GamepadState& state) {
    if (controller == nullptr || !SDL_GameControllerGetAttached(controller)) {
        return kGamepadNotConnected;
    }
    // Refreshes SDL's readings, so they are current even if no events were pumped since the last
    // call.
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
            // A controller that fails to open is passed over for the next. Callers make sure none
            // is open, since the pointer is overwritten.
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
        // Null marks the pad as absent and makes a second Close harmless.
        controller = nullptr;
    }
}
