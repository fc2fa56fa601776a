#pragma once
#include <cstdint>

// The pad's buttons by the bits XInput reports them with: the game names pad buttons by these.
namespace pad {
constexpr uint32_t DpadUp = 0x0001;
constexpr uint32_t DpadDown = 0x0002;
constexpr uint32_t DpadLeft = 0x0004;
constexpr uint32_t DpadRight = 0x0008;
constexpr uint32_t Start = 0x0010;
constexpr uint32_t Back = 0x0020;
constexpr uint32_t LeftStick = 0x0040;
constexpr uint32_t RightStick = 0x0080;
constexpr uint32_t LeftShoulder = 0x0100;
constexpr uint32_t RightShoulder = 0x0200;
constexpr uint32_t A = 0x1000;
constexpr uint32_t B = 0x2000;
constexpr uint32_t X = 0x4000;
constexpr uint32_t Y = 0x8000;
} // namespace pad
