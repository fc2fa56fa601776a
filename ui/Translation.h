#pragma once
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Marks a text for the catalogues' template where it is written down; it is translated where it is
// shown.
constexpr const char* N_(const char* text) {
    return text;
}

// The same for a text the catalogues keep under a context.
constexpr const char* NC_(const char* /*context*/, const char* text) {
    return text;
}

// A language there is a catalogue for: its code ("en") and its name in itself ("English").
struct LanguageChoice {
    std::string code;
    std::string name;
};

// The languages resources/locale/LINGUAS lists whose catalogues read, the game's own first; the
// game's own is always there, since its texts need no catalogue.
const std::vector<LanguageChoice>& AvailableLanguages();
std::vector<std::string> AvailableLanguageCodes();

// The language the texts are shown in: the game's own until another is shown.
const std::string& ShownLanguage();
// Shows every text in `code`, one of the available languages, the open screens at once. False, and
// nothing changes, for any other code.
bool ShowLanguage(std::string_view code);

// Where the shown language's copy of a picture is: the pictures with words in them are drawn once
// per language ("resources/sprites/en/clear.png"); the others, and every picture in the game's own
// language, are the path itself.
std::string LocalisedPicture(std::string_view path);

// The text in the shown language; the original where the catalogue has none (with a debug line,
// once per text).
std::string Tr(std::string_view original);

// A caption that shows `original` in the shown language; originals are the program's constants.
inline std::function<std::string()> Translated(const char* original) {
    return [original] { return Tr(original); };
}

// A text with placeholders ("ステージ{}") in the shown language, filled in. A translation whose
// placeholders do not take the values gives way to the original.
std::string TrFormatArgs(std::string_view original, fmt::format_args args);
template <typename... Args> std::string TrFormat(std::string_view original, const Args&... args) {
    return TrFormatArgs(original, fmt::make_format_args(args...));
}
