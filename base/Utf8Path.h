#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// The game keeps paths as UTF-8 text. A path built from plain chars would be read in the system's
// narrow code page where that is not UTF-8 (Windows), so paths cross over through these two.

inline std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string Utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
