/*
 * Checks how a locale preference, a single name or a colon-separated list, is matched to the
 * languages the game has.
 */
#include "ui/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Language, FirstStartFollowsThePreference) {
    // Country, encoding and modifier do not matter. A preference that names no language gives ja,
    // and one with none of the game's languages gives en.
    const struct {
        const char* preference;
        const char* expected;
    } cases[] = {
        {"", "ja"},
        {"C", "ja"},
        {"POSIX", "ja"},
        {"C.UTF-8", "ja"},
        {"ja_JP.UTF-8", "ja"},
        {"ja", "ja"},
        {"ja-JP", "ja"},
        {"en_US.UTF-8", "en"},
        {"en-GB", "en"},
        {"de_DE.UTF-8", "en"},
        {"pt_BR.UTF-8@euro", "en"},
        {"fr:ja", "ja"}, // the first language the game has
        {"en_GB:ja_JP", "en"},
        {"fr:de", "en"},
        {"C:", "ja"},
    };
    const std::vector<std::string> available{"ja", "en"};
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageFromPreference(c.preference, available), c.expected) << '"' << c.preference << '"';
    }
}

TEST(Language, AThirdCatalogueIsChosenByItsCode) {
    const std::vector<std::string> available{"ja", "en", "fr"};
    EXPECT_EQ(LanguageFromPreference("fr_FR.UTF-8", available), "fr");
    // There is no de here, so the list moves on to fr before the fallback en is used.
    EXPECT_EQ(LanguageFromPreference("de:fr", available), "fr");
    EXPECT_EQ(LanguageFromPreference("de", available), "en");
}

} // namespace
