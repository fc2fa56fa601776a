#pragma once
#include <span>
#include <string>
#include <string_view>

// The game's own language: its texts are the originals the catalogues translate.
inline constexpr std::string_view kOwnLanguage = "ja";
// What a player whose language the game lacks is shown.
inline constexpr std::string_view kFallbackLanguage = "en";

// The language for a first start from the system's preference: a gettext-style list ("en_US:ja"),
// a locale name ("ja_JP.UTF-8") or a Windows locale name ("ja-JP"), among the available codes. The
// first entry the game has wins; any other named language gives English; nothing, "C" or "POSIX"
// gives the game's own language.
std::string LanguageFromPreference(std::string_view preference, std::span<const std::string> available);
