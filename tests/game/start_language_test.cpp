/*
 * Feeds StartLanguage a table of requests, stored choices and system locales, with Japanese and
 * English available, and compares each answer. The rows fix the order in which the three sources
 * win.
 */
#include "game/StartLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StartLanguage, TheCommandLineThenTheSettingsThenTheSystem) {
    const std::vector<std::string> available{"ja", "en"};
    // An unknown language is refused only in `asked`: "fr" there is an error, while "fr" in
    // `chosen` falls through to the locale.
    const struct {
        std::optional<std::string> asked;
        std::string chosen;
        const char* preference;
        const char* expected; // null: refused
    } cases[] = {
        {std::nullopt, "", "", "ja"},
        {std::nullopt, "", "C", "ja"},
        {std::nullopt, "", "en_US.UTF-8", "en"},
        {std::nullopt, "", "de_DE.UTF-8", "en"},
        {std::nullopt, "", "ja_JP.UTF-8", "ja"},
        {std::nullopt, "ja", "en_US.UTF-8", "ja"}, // the settings beat the system
        {std::nullopt, "fr", "ja_JP.UTF-8", "ja"}, // a language whose catalogue went away
        {"en", "ja", "ja_JP.UTF-8", "en"},         // the command line beats both
        {"ja", "en", "en_US.UTF-8", "ja"},
        {"fr", "", "", nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<std::string> language =
            StartLanguage(c.asked, c.chosen, c.preference, available, error);
        // Null needs its own branch, since comparing a string with a null pointer is undefined.
        if (c.expected == nullptr) {
            EXPECT_FALSE(language);
            EXPECT_EQ(error, "unknown language 'fr': give one of ja, en");
        } else {
            EXPECT_EQ(language, c.expected)
                << c.asked.value_or("-") << " " << c.chosen << " " << c.preference;
        }
    }
}

} // namespace
