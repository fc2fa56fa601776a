/*
 * Checks the text form of the settings: a first line with the version, then one name=value line
 * for each setting. EncodeSettings and DecodeSettings work on strings, and WriteSettings and
 * LoadSettings add the file around them. Decoding version 2 is strict and gives no value at the
 * first line it cannot read, while the first version's format is read leniently. LoadSettings
 * turns both a missing and a damaged file into the defaults, so the debug output is what tells
 * them apart.
 */
#include "storage/Settings.h"

#include "support/DebugRecorder.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Used for the round trip and as the valid text that the refusal cases spoil. A new setting
// belongs here with a value other than its default, or its loss on the way would go unnoticed.
Settings EverythingChanged() {
    Settings settings;
    settings.language = "en";
    settings.musicVolume = 0;
    settings.effectsVolume = 70;
    settings.mouseSensitivity = kLowestSensitivity;
    settings.stickSensitivity = kHighestSensitivity;
    settings.invertUpDown = true;
    settings.fullscreen = false;
    settings.windowWidth = 1280;
    settings.windowHeight = 720;
    // Two keys for one action and a single key for another cover both forms of the key list.
    settings.keys["tilt-forward"] = {73, 38};
    settings.keys["pause"] = {80};
    settings.padButtons["camera"] = 0x4000;
    return settings;
}

TEST(SettingsFile, WritesWhatItReadsBack) {
    TempFolder folder;
    const std::string path = folder / settingsFileName;
    EXPECT_EQ(LoadSettings(path), Settings{}); // no file yet
    ASSERT_TRUE(WriteSettings(EverythingChanged(), path));
    EXPECT_EQ(LoadSettings(path), EverythingChanged());
    // Writing the defaults over a changed file must also remove its key and button entries, or
    // they would come back on the next load.
    ASSERT_TRUE(WriteSettings({}, path));
    EXPECT_EQ(LoadSettings(path), Settings{});
    EXPECT_FALSE(WriteSettings(EverythingChanged(), folder / "missing/settings.PIBO"));
    EXPECT_EQ(LoadSettings(path), Settings{}); // the failed write left the file alone
}

// A file that cannot be read whole is refused whole, with a reason on the debug output: no half of a
// damaged file's values is ever played with.
TEST(SettingsFile, RefusesWhatItCannotReadWhole) {
    // This text decodes on its own, as the last check proves, so in the cases that append a line
    // it is that line which causes the refusal. A repeated name is still checked: music=55 comes
    // after a valid music line and is refused because volumes go in steps of 10.
    const std::string good = EncodeSettings(EverythingChanged());
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "not a settings file"},
        {"\x89PNG\r\n", "not a settings file"},
        {"PIBO settings\nmusic=50\n", "not a settings file"},
        {"PIBO settings 3\nmusic=50\n", "version 3 is not 2"},
        {"PIBO settings 1\nmusic=50\n", "version 1 is not 2"},
        {good.substr(0, good.size() / 2) + "\n", "cannot read"}, // cut in a line
        {good + "music=55\n", "cannot read \"music=55\""},       // between the steps
        {good + "music=110\n", "cannot read"},
        {good + "effects=-10\n", "cannot read"},
        {good + "mouse-sensitivity=24\n", "cannot read"},
        {good + "stick-sensitivity=401\n", "cannot read"},
        {good + "invert-up-down=2\n", "cannot read"},
        {good + "fullscreen=yes\n", "cannot read"},
        {good + "window=0x720\n", "cannot read"},
        {good + "window=1280\n", "cannot read"},
        {good + "language=../../etc\n", "cannot read"}, // would lead out of the catalogues' folder
        {good + "key.pause=227\n", "cannot read"},
        {good + "key.pause=1 2 3 4 5\n", "cannot read"},
        {good + "key.Pause!=80\n", "cannot read"},
        {good + "pad.pause=3\n", "cannot read"}, // two buttons in one
        {good + "pad.pause=65536\n", "cannot read"},
        {good + "volume\n", "cannot read"},
        {good + "colour=blue\n", "cannot read"},
    };
    for (const auto& c : cases) {
        DebugRecorder debug;
        // The result must be empty even though the lines before the bad one were read without
        // trouble.
        EXPECT_FALSE(DecodeSettings(c.text).has_value()) << c.text;
        EXPECT_NE(debug.Text().find(c.reason), std::string::npos) << c.text << "\n" << debug.Text();
    }
    EXPECT_EQ(DecodeSettings(good), EverythingChanged());
}

TEST(SettingsFile, ADamagedFileGivesTheDefaults) {
    TempFolder folder;
    const std::string path = folder / settingsFileName;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadSettings reads it. The music line is valid, but the sensitivity after it is not, so the
    // 30 is dropped too.
    std::ofstream(path) << "PIBO settings 2\nmusic=30\nmouse-sensitivity=9000\n";
    DebugRecorder debug;
    EXPECT_EQ(LoadSettings(path), Settings{});
    EXPECT_NE(debug.Text().find("is damaged; the defaults are used"), std::string::npos) << debug.Text();
}

// The first version held the language alone, under a comment, and skipped lines it did not know.
TEST(SettingsFile, ReadsTheFirstVersionsLanguage) {
    // The old format is known by its "# PIBO settings" line; the same words without the "# " are
    // refused above. Spaces and carriage returns around the language are trimmed, and a language
    // that looks like a path is skipped, leaving it empty instead of failing the whole text.
    const struct {
        const char* text;
        const char* language;
        bool skipped;
    } cases[] = {
        {"# PIBO settings\nlanguage=en\n", "en", false},
        {"# PIBO settings\r\n  language = ja \r\n", "ja", false},
        {"# PIBO settings\nvolume.music=80\nlanguage=pt_BR\n", "pt_BR", true},
        {"# PIBO settings\nlanguage=../../etc\n", "", true},
    };
    for (const auto& c : cases) {
        DebugRecorder debug;
        const std::optional<Settings> settings = DecodeSettings(c.text);
        // Must stop the test here, since the next lines dereference the result.
        ASSERT_TRUE(settings.has_value()) << c.text;
        EXPECT_EQ(settings->language, c.language) << c.text;
        // Stays at the default 100 even where the text says volume.music=80, because that line is
        // skipped.
        EXPECT_EQ(settings->musicVolume, 100) << c.text;
        // Compares both ways: the message must appear when a line was skipped and must be absent
        // when none was.
        EXPECT_EQ(debug.Text().find("[ Settings ] skipped") != std::string::npos, c.skipped) << c.text;
    }
}

} // namespace
