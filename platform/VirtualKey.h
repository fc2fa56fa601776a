#pragma once
#include <cstdint>

// Windows virtual-key codes: the game names keys and mouse buttons by these numbers.
namespace vk {
constexpr int32_t LeftButton = 1;
constexpr int32_t RightButton = 2;
constexpr int32_t MiddleButton = 4;
constexpr int32_t XButton1 = 5;
constexpr int32_t XButton2 = 6;
constexpr int32_t Back = 8;
constexpr int32_t Tab = 9;
constexpr int32_t Return = 13;
constexpr int32_t Shift = 16;
constexpr int32_t Control = 17;
constexpr int32_t Alt = 18;
constexpr int32_t Escape = 27;
constexpr int32_t Space = 32;
constexpr int32_t Left = 37;
constexpr int32_t Up = 38;
constexpr int32_t Right = 39;
constexpr int32_t Down = 40;
constexpr int32_t Digit0 = 48;  // '0'..'9' are 48..57
constexpr int32_t LetterA = 65; // 'A'..'Z' are 65..90
constexpr int32_t F1 = 112;     // F1..F24 are 112..135
constexpr int32_t LeftShift = 160;
constexpr int32_t RightShift = 161;
constexpr int32_t LeftControl = 162;
constexpr int32_t RightControl = 163;
constexpr int32_t LeftAlt = 164;
constexpr int32_t RightAlt = 165;
constexpr int32_t Oem102 = 226;
constexpr int32_t Last = 226;

// The side-neutral code that a left/right modifier also sets (Shift for LeftShift), or 0.
constexpr int32_t SideNeutral(int32_t code) {
    switch (code) {
    case LeftShift:
    case RightShift:
        return Shift;
    case LeftControl:
    case RightControl:
        return Control;
    case LeftAlt:
    case RightAlt:
        return Alt;
    default:
        return 0;
    }
}
} // namespace vk
