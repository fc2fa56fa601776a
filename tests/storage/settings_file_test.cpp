#include "storage/Settings.h"

#include "support/DebugRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsFile, ReadsTheLanguageAndSkipsWhatItDoesNotKnow) {
    const struct {
        const char* text;
        const char* language;
        bool skipped; // a debug line names a skipped line
    } cases[] = {
        {"language=en\n", "en", false},
        {"# PIBO settings\r\n  language = ja \r\n", "ja", false},
        {"language=pt_BR", "pt_BR", false},
        {"volume.music=80\nlanguage=en\n", "en", true}, // a later game's line
        {"language=../../etc\n", "", true},             // would lead out of the catalogues' folder
        {"language=\n", "", true},
        {"language\n", "", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        DebugRecorder debug;
        EXPECT_EQ(DecodeSettings(c.text).language, c.language) << c.text;
        EXPECT_EQ(debug.Text().find("[ Settings ] skipped") != std::string::npos, c.skipped) << c.text;
    }
}

TEST(SettingsFile, WritesWhatItReadsBack) {
    TempFolder folder;
    const std::string path = folder / settingsFileName;
    EXPECT_EQ(LoadSettings(path), Settings{}); // no file yet
    ASSERT_TRUE(WriteSettings({"en"}, path));
    EXPECT_EQ(LoadSettings(path).language, "en");
    ASSERT_TRUE(WriteSettings({"ja"}, path));
    EXPECT_EQ(LoadSettings(path).language, "ja");
    EXPECT_FALSE(WriteSettings({"en"}, folder / "missing/settings.PIBO"));
    EXPECT_EQ(DecodeSettings(EncodeSettings({})), Settings{});
}

} // namespace
