/*
 * Checks VirtualKeyFromScancode, which turns an SDL scancode into a Windows virtual-key code, or
 * into 0 where there is none. One test compares chosen keys with their codes; the other walks the
 * whole scancode range and checks rules that must hold for every mapped code.
 */
#include "platform/VirtualKey.h"
#include "platform/sdl/SdlKeyTable.h"

#include <gtest/gtest.h>
#include <set>

namespace {

struct KeyCase {
    int scancode;
    int32_t virtualKey;
};

class KeyTableTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTableTest, MapsThePhysicalKeyToItsWindowsCode) {
    EXPECT_EQ(VirtualKeyFromScancode(GetParam().scancode), GetParam().virtualKey) << GetParam().scancode;
}

// F12 and F13 are not neighbours among SDL's scancodes, but their Windows codes are, 123 and 124.
// Return and keypad Enter share 13, so the mapping is not one to one. The values -1 and
// SDL_NUM_SCANCODES lie just outside the range and must give 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(
        KeyCase{SDL_SCANCODE_A, 65}, KeyCase{SDL_SCANCODE_T, 84}, KeyCase{SDL_SCANCODE_Z, 90},
        KeyCase{SDL_SCANCODE_0, 48}, KeyCase{SDL_SCANCODE_1, 49}, KeyCase{SDL_SCANCODE_9, 57},
        KeyCase{SDL_SCANCODE_ESCAPE, 27}, KeyCase{SDL_SCANCODE_RETURN, 13}, KeyCase{SDL_SCANCODE_SPACE, 32},
        KeyCase{SDL_SCANCODE_BACKSPACE, 8}, KeyCase{SDL_SCANCODE_LSHIFT, 160},
        KeyCase{SDL_SCANCODE_RSHIFT, 161}, KeyCase{SDL_SCANCODE_LCTRL, 162}, KeyCase{SDL_SCANCODE_RCTRL, 163},
        KeyCase{SDL_SCANCODE_LALT, 164}, KeyCase{SDL_SCANCODE_RALT, 165}, KeyCase{SDL_SCANCODE_LEFT, 37},
        KeyCase{SDL_SCANCODE_UP, 38}, KeyCase{SDL_SCANCODE_RIGHT, 39}, KeyCase{SDL_SCANCODE_DOWN, 40},
        KeyCase{SDL_SCANCODE_F1, 112}, KeyCase{SDL_SCANCODE_F12, 123}, KeyCase{SDL_SCANCODE_F13, 124},
        KeyCase{SDL_SCANCODE_F24, 135}, KeyCase{SDL_SCANCODE_KP_0, 96}, KeyCase{SDL_SCANCODE_KP_1, 97},
        KeyCase{SDL_SCANCODE_KP_9, 105}, KeyCase{SDL_SCANCODE_KP_ENTER, 13},
        KeyCase{SDL_SCANCODE_NONUSBACKSLASH, 226}, KeyCase{SDL_SCANCODE_SEMICOLON, 186},
        KeyCase{SDL_SCANCODE_UNKNOWN, 0}, KeyCase{-1, 0}, KeyCase{SDL_NUM_SCANCODES, 0}));

TEST(KeyTableCoverage, EveryMappedCodeIsAPolledKeyAndNoModifierSideIsShared) {
    std::set<int32_t> modifiers;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int32_t code = VirtualKeyFromScancode(scancode);
        if (code == 0) {
            continue;
        }
        EXPECT_GE(code, 5) << scancode; // 1..4 are the mouse buttons
        EXPECT_LE(code, vk::Last) << scancode;
        EXPECT_NE(code, vk::Shift) << "scancodes name a side; the neutral code follows from it";
        EXPECT_NE(code, vk::Control);
        EXPECT_NE(code, vk::Alt);
        if (vk::SideNeutral(code) != 0) {
            // insert reports false for a code already in the set, so two scancodes giving the same
            // modifier side fail here.
            EXPECT_TRUE(modifiers.insert(code).second) << code;
        }
    }
    // Left and right of Shift, Control and Alt; a side that no scancode reaches makes the count
    // fall short.
    EXPECT_EQ(modifiers.size(), 6u);
}

} // namespace
