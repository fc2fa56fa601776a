/*
 * Translates SDL scancodes into virtual-key codes through a flat array indexed by scancode.
 * BuildTable fills it with three loops over runs of consecutive keys and a list of pairs for the
 * rest. VirtualKeyFromScancode builds the array on its first call and only reads it afterwards.
 */
#include "platform/sdl/SdlKeyTable.h"

#include "platform/VirtualKey.h"

#include <array>

namespace {

// One scancode and the code it reports; several scancodes may share a code, as Return and keypad
// Enter do, and callers then cannot tell them apart.
struct KeyMapping {
    SDL_Scancode scancode;
    int32_t virtualKey;
};

// Every key outside letters, digits and function keys, by position.
constexpr KeyMapping kNamedKeys[] = {
    {SDL_SCANCODE_RETURN, vk::Return},
    {SDL_SCANCODE_ESCAPE, vk::Escape},
    {SDL_SCANCODE_BACKSPACE, vk::Back},
    {SDL_SCANCODE_TAB, vk::Tab},
    {SDL_SCANCODE_SPACE, vk::Space},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_RIGHT, vk::Right},
    {SDL_SCANCODE_LEFT, vk::Left},
    {SDL_SCANCODE_DOWN, vk::Down},
    {SDL_SCANCODE_UP, vk::Up},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_ENTER, vk::Return},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_NONUSBACKSLASH, vk::Oem102},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_SLEEP, 95},
    {SDL_SCANCODE_MUTE, 173},
    {SDL_SCANCODE_VOLUMEDOWN, 174},
    {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_AUDIONEXT, 176},
    {SDL_SCANCODE_AUDIOPREV, 177},
    {SDL_SCANCODE_AUDIOSTOP, 178},
    {SDL_SCANCODE_AUDIOPLAY, 179},
    {SDL_SCANCODE_LCTRL, vk::LeftControl},
    {SDL_SCANCODE_LSHIFT, vk::LeftShift},
    {SDL_SCANCODE_LALT, vk::LeftAlt},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RCTRL, vk::RightControl},
    {SDL_SCANCODE_RSHIFT, vk::RightShift},
    {SDL_SCANCODE_RALT, vk::RightAlt},
    {SDL_SCANCODE_RGUI, 92},
};

// The braces zero the whole array, so a scancode that no step below fills reports 0.
std::array<int32_t, SDL_NUM_SCANCODES> BuildTable() {
    std::array<int32_t, SDL_NUM_SCANCODES> table{};
    // Needs both numberings to run from A to Z without a gap: i = 2 maps the C position to LetterA
    // + 2.
    for (int i = 0; i < 26; ++i) {
        table[SDL_SCANCODE_A + i] = vk::LetterA + i;
    }
    // SDL numbers the digit row 1..9 then 0.
    for (int i = 0; i < 9; ++i) {
        // i = 0 is the 1 key and gives Digit0 + 1; i = 8 is the 9 key and gives Digit0 + 9.
        table[SDL_SCANCODE_1 + i] = vk::Digit0 + 1 + i;
        // Keypad 1 to 9 become 97 to 105; keypad 0, which is 96, comes from the named list.
        table[SDL_SCANCODE_KP_1 + i] = 97 + i;
    }
    table[SDL_SCANCODE_0] = vk::Digit0;
    for (int i = 0; i < 12; ++i) {
        // SDL keeps F1 to F12 and F13 to F24 in two separate runs, while the virtual-key codes
        // form one, hence the extra 12.
        table[SDL_SCANCODE_F1 + i] = vk::F1 + i;
        table[SDL_SCANCODE_F13 + i] = vk::F1 + 12 + i;
    }
    for (const KeyMapping& mapping : kNamedKeys) {
        table[mapping.scancode] = mapping.virtualKey;
    }
    return table;
}

} // namespace

int32_t VirtualKeyFromScancode(int scancode) {
    static const std::array<int32_t, SDL_NUM_SCANCODES> table = BuildTable();
    // SDL_NUM_SCANCODES is one past the last index, so it is refused too.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return table[scancode];
}
