// The first start's language from the environment, read as gettext reads it, through to the choice.
#include "platform/UserLanguage.h"

#include "support/FakeEnvironment.h"
#include "ui/Language.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Rows with two variables set fix the precedence: LANGUAGE beats LC_ALL, LC_ALL beats LC_MESSAGES,
// and LC_MESSAGES beats LANG.
TEST(UserLanguage, TheFirstSetVariableNamesTheLanguage) {
    // With nothing set, or with C or POSIX, the choice is ja, the first entry here. A named
    // language that is not on offer, such as fr_FR.UTF-8, gives en instead.
    const std::vector<std::string> available{"ja", "en"};
    const struct {
        std::map<std::string, std::string> environment;
        const char* preference;
        const char* language;
    } cases[] = {
        {{}, "", "ja"},
        {{{"LANG", "C"}}, "C", "ja"},
        {{{"LANG", "POSIX"}}, "POSIX", "ja"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja_JP.UTF-8", "ja"},
        {{{"LANG", "en_US.UTF-8"}}, "en_US.UTF-8", "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr_FR.UTF-8", "en"},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja_JP.UTF-8", "ja"},
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "en_GB.UTF-8", "en"},
        {{{"LANGUAGE", "ja:en"}, {"LC_ALL", "en_US.UTF-8"}}, "ja:en", "ja"},
        {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, "en_US.UTF-8", "en"}, // empty counts as unset
    };
    for (const auto& c : cases) {
        const std::string preference = UserLanguagePreference(FakeEnvironment(c.environment));
        // The raw preference is checked before the choice made from it, so a failure shows whether
        // reading the environment or matching the language went wrong.
        EXPECT_EQ(preference, c.preference);
        EXPECT_EQ(LanguageFromPreference(preference, available), c.language) << c.preference;
    }
}

} // namespace
