#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Kinds of placed level objects, stored as one byte in level records and catalogue patterns.
enum class ActorType : uint8_t {
    CUBE = 0,
    X_MODEL = 1,
    START_POINT = 2,
    GOAL_POINT = 3,
    TRIGGER_BOX = 4,
    Count = 5,
};

// How a box is drawn, stored as one byte in catalogue patterns.
enum class CubeType : uint8_t {
    COLORED = 0,
    TEXTURED = 1,
    Count = 2,
};

// The text tables; the last entry is the count marker, which names no value.
inline constexpr std::array<std::string_view, 6> actorTypeNames = {"CUBE",       "X_MODEL",     "START_POINT",
                                                                   "GOAL_POINT", "TRIGGER_BOX", "__num"};
inline constexpr std::array<std::string_view, 3> cubeTypeNames = {"COLORED", "TEXTURED", "__num"};

// Exact, case-sensitive match against the names before the count marker.
std::optional<ActorType> ActorTypeFromName(std::string_view name);
std::optional<CubeType> CubeTypeFromName(std::string_view name);
