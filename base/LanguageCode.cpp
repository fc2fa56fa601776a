/*
 * Checks the length, then each character against explicit ASCII ranges, so the locale has no say
 * and "../en" fails.
 */
#include "base/LanguageCode.h"

#include <algorithm>

bool IsLanguageCode(std::string_view text) {
    constexpr size_t kMaxLength = 32;
    return !text.empty() && text.size() <= kMaxLength && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '@';
    });
}
