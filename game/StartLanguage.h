#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The language a start shows, among the available codes: the command line's (an unknown one is an
// error: nullopt and why), else the one chosen in the settings while its catalogue is there, else
// the one the system's preference names.
std::optional<std::string> StartLanguage(const std::optional<std::string>& asked, const std::string& chosen,
                                         std::string_view preference, std::span<const std::string> available,
                                         std::string& error);
