// Progress reaches the save file when it is made, not only at exit: a crash or a power cut after a
// clear keeps it.
#include "game/support/GameFlowTest.h"

#include "storage/Settings.h"
#include "support/DebugRecorder.h"
#include "ui/Canvas_Settings.h"
#include "ui/PauseMenu.h"
#include "ui/StageClearedCanvas.h"
#include "ui/TitleScreen.h"
#include "ui/Translation.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Drives the game through its menus and events, then reads the raw save file back from the scratch
// folder, so both the moment of writing and the byte layout are pinned. Byte 0 holds the stage,
// byte 1 the all-cleared flag, byte 4 the assist level and byte 5 the volume. The checks that no
// save exists rely on the fixture's folder starting without one, so they must come before the step
// that writes.
class SaveProgress : public GameFlowTest {
protected:
    Bytes SaveFile() const { return ReadBytes(folder / "save.PIBO"); }
};

TEST_F(SaveProgress, AClearIsOnDiskAtOnce) {
    struct Case {
        uint8_t stage;
        Bytes file; // what the file holds right after the goal
    };
    // The file names the stage to continue with, one past the one cleared: 3 gives 4. Stage 7 has
    // no successor, so byte 0 stays 7 and byte 1 turns 1.
    const Case cases[] = {
        {0, {1, 0, 0, 0, 0, 80}},
        {3, {4, 0, 0, 0, 0, 80}},
        {7, {7, 1, 0, 0, 0, 80}}, // the last stage: all cleared
    };
    ReachPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        game->saveData.stage = c.stage;
        // Raises the goal event directly, so no ball has to be steered there.
        game->CustomEvent_StageCleared();
        EXPECT_EQ(SaveFile(), c.file);
        EXPECT_EQ(game->saveData.stage, c.stage) << "the flow still plays the cleared stage";
        // Retrying goes back into play, which gives the next case a running stage to clear.
        GetScreenEvents().retry();
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::PLAYING; }, 400), 0);
    }
}

TEST_F(SaveProgress, SaveAndReturnToTitleWritesAtOnce) {
    ReachPlay();
    game->saveData.stage = 5;
    ReleaseKey(vk::Escape);
    ASSERT_EQ(game->phase, GamePhase::PAUSED);
    EXPECT_FALSE(std::filesystem::exists(folder / "save.PIBO")) << "pausing writes nothing";
    Click(*PauseMenu::Get()->GetGui<Gui>("quit"));
    // Leaving without a clear stores stage 5 itself, not 6.
    EXPECT_EQ(SaveFile(), (Bytes{5, 0, 0, 0, 0, 80}));
}

TEST_F(SaveProgress, ClosingTheSettingsWritesThem) {
    ReachTitle();
    Click(*TitleScreen::Get()->GetGui<Gui>("settings"));
    Click(*Canvas_Settings::Get()->GetGui<Gui>("volume-up-btn"));
    EXPECT_FALSE(std::filesystem::exists(folder / "save.PIBO")) << "a click in the settings writes nothing";
    Click(*Canvas_Settings::Get()->GetGui<Gui>("text-Back"));
    // One step up from the default volume: 80 becomes 90.
    EXPECT_EQ(SaveFile(), (Bytes{0, 0, 0, 0, 0, 90}));

    GetScreenEvents().startStage();
    ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::PLAYING; }, 1000), 0);
    ReleaseKey(vk::Escape);
    Click(*PauseMenu::Get()->GetGui<Gui>("settings"));
    Click(*Canvas_Settings::Get()->GetGui<Gui>("volume-down-btn"));
    ReleaseKey(vk::Escape); // Escape closes them too
    ASSERT_EQ(game->phase, GamePhase::PAUSED);
    // The file held 90 until now, so reading 80 proves that this second closing wrote it again.
    EXPECT_EQ(SaveFile(), (Bytes{0, 0, 0, 0, 0, 80}));
}

TEST_F(SaveProgress, TheLanguageChosenGoesToTheSettingsFileAtOnceAndTheSaveStaysSixBytes) {
    ReachTitle();
    Click(*TitleScreen::Get()->GetGui<Gui>("settings"));
    Click(*Canvas_Settings::Get()->GetGui<Gui>("language-btn-en"));
    EXPECT_EQ(ShownLanguage(), "en");
    // Loaded from disk again, so a choice kept only in memory would fail here.
    EXPECT_EQ(LoadSettings(folder / settingsFileName).language, "en");
    EXPECT_FALSE(std::filesystem::exists(folder / "save.PIBO")) << "the save has no room for it";
    Click(*Canvas_Settings::Get()->GetGui<Gui>("language-btn-ja"));
    EXPECT_EQ(LoadSettings(folder / settingsFileName).language, "ja");
}

TEST_F(SaveProgress, AFailedWriteKeepsTheOldFileAndTheGameGoesOn) {
    ReachPlay();
    // Volume 50 differs from the running game's 80, so a write that got through would show in the
    // bytes.
    WriteBytes(folder / "save.PIBO", {2, 0, 0, 0, 0, 50});
    // A directory with something in it occupies the temporary name, so it can't be opened as a
    // file for writing.
    std::filesystem::create_directories(folder / "save.PIBO.tmp/in-the-way");
    DebugRecorder debugLog;
    game->CustomEvent_StageCleared();
    EXPECT_THAT(debugLog.Text(), testing::HasSubstr("[ SaveData ] could not write"));
    EXPECT_EQ(SaveFile(), (Bytes{2, 0, 0, 0, 0, 50}));
    EXPECT_GE(RunUntil([] { return Shown<StageClearedCanvas>() != nullptr; }, 200), 0);
}

} // namespace
