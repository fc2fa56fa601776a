#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

// The translations of one language, read from a compiled gettext catalogue (an .mo file). Only
// what the game uses is kept: messages with or without a context, the first form of a plural.
class MessageCatalogue {
public:
    // Every offset and length is checked against the file; a damaged file gives nullopt and why.
    static std::optional<MessageCatalogue> Parse(std::span<const uint8_t> bytes, std::string& error);

    // The translation of `original`, or nullptr when there is none (an untranslated entry counts as none).
    const std::string* Find(std::string_view original) const;
    // The same for an original written with a context (msgctxt).
    const std::string* Find(std::string_view context, std::string_view original) const;
    size_t Size() const { return translations.size(); }

private:
    std::unordered_map<std::string, std::string> translations;
};
