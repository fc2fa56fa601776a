/*
 * Maps text names to enum values by their position in the name table, so each table must list its
 * names in the order of the enumerators.
 */
#include "storage/ActorType.h"

namespace {

template <typename Enum, size_t N>
std::optional<Enum> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    // Stops before the last entry, so the text "__num" gives nothing rather than Count.
    for (size_t i = 0; i + 1 < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ActorType> ActorTypeFromName(std::string_view name) {
    return FromName<ActorType>(actorTypeNames, name);
}

std::optional<CubeType> CubeTypeFromName(std::string_view name) {
    return FromName<CubeType>(cubeTypeNames, name);
}
