#pragma once
#include <fmt/format.h>
#include <string_view>

// Developer-facing text: standard error only, never shown to the player.
void DebugOutput(std::string_view text);

template <typename... Args> void DebugPrint(fmt::format_string<Args...> format, Args&&... args) {
    DebugOutput(fmt::format(format, std::forward<Args>(args)...));
}
