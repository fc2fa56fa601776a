/*
 * Picks the interface language by trying three sources in order, checking the first two against
 * the available codes by exact match.
 */
#include "game/StartLanguage.h"

#include "ui/Language.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>

std::optional<std::string> StartLanguage(const std::optional<std::string>& asked, const std::string& chosen,
                                         std::string_view preference, std::span<const std::string> available,
                                         std::string& error) {
    const auto has = [&](const std::string& code) {
        return std::find(available.begin(), available.end(), code) != available.end();
    };
    if (asked) {
        if (!has(*asked)) {
            error = fmt::format("unknown language '{}': give one of {}", *asked, fmt::join(available, ", "));
            return std::nullopt;
        }
        return *asked;
    }
    // A chosen code that is not available falls through without setting `error`, whereas an
    // unknown command-line code ends the choice.
    if (has(chosen)) {
        return chosen;
    }
    return LanguageFromPreference(preference, available);
}
