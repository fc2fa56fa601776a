/*
 * Picks a language by walking the preference list from left to right, cutting each entry down to
 * its language part and looking that up among the available codes.
 */
#include "ui/Language.h"

#include <algorithm>

namespace {

// "ja_JP.UTF-8@x" and "ja-JP" name the language "ja".
std::string_view LanguagePart(std::string_view locale) {
    // With no separator the search gives npos and substr keeps the whole entry.
    return locale.substr(0, locale.find_first_of("_-.@"));
}

bool IsNeutral(std::string_view locale) {
    const std::string_view language = LanguagePart(locale);
    return language.empty() || language == "C" || language == "POSIX";
}

bool Has(std::span<const std::string> available, std::string_view code) {
    return std::find(available.begin(), available.end(), code) != available.end();
}

} // namespace

std::string LanguageFromPreference(std::string_view preference, std::span<const std::string> available) {
    bool named = false;
    while (!preference.empty()) {
        const size_t end = preference.find(':');
        const std::string_view entry = preference.substr(0, end);
        // The list is shortened before the neutral check, so that its continue can't loop forever
        // on one entry.
        preference = end == std::string_view::npos ? std::string_view() : preference.substr(end + 1);
        if (IsNeutral(entry)) {
            continue;
        }
        named = true;
        if (Has(available, LanguagePart(entry))) {
            return std::string(LanguagePart(entry));
        }
    }
    // With "ja" and "en" available, "fr" sets named and gives "en", while "C" leaves it false and
    // gives "ja".
    return std::string(named && Has(available, kFallbackLanguage) ? kFallbackLanguage : kOwnLanguage);
}
