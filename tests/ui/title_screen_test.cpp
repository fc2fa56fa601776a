/*
 * Checks the title screen and the stage list as a pair: where their widgets sit, which entries
 * open with the save data, and how the two slide against each other. The tests find widgets by
 * name, drive the screens through the screen events or the game's state, and run a counted number
 * of frames before reading the result. A slide moves one step of 60 pixels a frame at this
 * viewport, so frame counts translate directly into positions.
 */
#include "ui/support/UiTest.h"

#include "ui/BestTimeText.h"
#include "ui/MenuTextButtons.h"
#include "ui/StageSelectScreen.h"
#include "ui/TitleScreen.h"

#include <set>

namespace {

// Build has to run before the other helpers, which reach the screens through the pointers it sets.
class TitleScreenTest : public UiTest {
protected:
    // The title as start-up leaves it: shown, with the stage list hidden behind it.
    void Build() {
        title = TitleScreen::Get();
        stages = StageSelectScreen::Get();
        stages->Hide();
        RunFrames(1); // begin play
    }
    // Widget names count from 1 and the result from 0, so an enabled "1" puts 0 in the set, in
    // line with stageIndex.
    std::set<int> EnabledEntries() const {
        std::set<int> enabled;
        for (int i = 0; i < 10; ++i) {
            if (stages->GetGui<FontGui>(std::to_string(i + 1))->buttonEnabled) {
                enabled.insert(i);
            }
        }
        return enabled;
    }
    float TitleX() const { return title->GetGui<Gui>("new-game")->posX; }
    float StagesX() const { return stages->GetGui<Gui>("1")->posX; }

    TitleScreen* title = nullptr;
    StageSelectScreen* stages = nullptr;
};

TEST_F(TitleScreenTest, WidgetsInOrderAtTheirPlaces) {
    Build();
    const std::vector<std::string> titleNames{"title-side-area", "new-game",         "continue",
                                              "select",          "settings",         "quit",
                                              "version-text",    "pibo-logo-shadow", "pibo-logo"};
    ASSERT_EQ(title->guis.size(), titleNames.size());
    for (size_t i = 0; i < titleNames.size(); ++i) {
        EXPECT_EQ(title->guis[i].name, titleNames[i]);
    }
    const Gui* logo = title->GetGui<Gui>("pibo-logo");
    const Gui* shadow = title->GetGui<Gui>("pibo-logo-shadow");
    EXPECT_FLOAT_EQ(logo->scale, 0.4f);
    EXPECT_NEAR(shadow->posX - logo->posX, 19.2f, 1e-3f) << "one percent right";
    EXPECT_NEAR(shadow->posY - logo->posY, 10.8f, 1e-3f) << "and one percent lower";
    EXPECT_EQ(shadow->color.w, 0.2f);
    const FontGui* version = title->GetGui<FontGui>("version-text");
    EXPECT_FALSE(version->isButton);
    EXPECT_EQ(version->alignment, 0);

    // The first widget, the caption, the back button, ten stage entries and eight best times make
    // 21.
    ASSERT_EQ(stages->guis.size(), 21u);
    EXPECT_EQ(stages->guis[1].name, "caption");
    EXPECT_EQ(stages->guis[2].name, "back");
    // Two columns of five: 12 % and 26 %, rows from 35 % down in steps of 7.2 %.
    for (uint8_t i = 0; i < 10; ++i) {
        const auto* entry = stages->GetGui<Text_StageButton>(std::to_string(i + 1));
        ASSERT_NE(entry, nullptr) << int(i);
        EXPECT_EQ(entry->stageIndex, i);
        EXPECT_FLOAT_EQ(entry->posX, i < 5 ? 230.4f : 499.2f);
        // Entry 7 is in the second column at row 7 % 5 = 2: 35 + 14.4 = 49.4 % of 1080, or 533.52.
        EXPECT_FLOAT_EQ(entry->posY, 1080.0f * (35.0f + 7.2f * float(i % 5)) / 100.0f);
    }
    // A best time under each of the eight stages with a level, centred on its entry.
    for (uint8_t i = 0; i < 8; ++i) {
        const auto* best = stages->GetGui<BestTimeText>("best-" + std::to_string(i + 1));
        ASSERT_NE(best, nullptr) << int(i);
        EXPECT_EQ(best->stageIndex, i);
        EXPECT_FLOAT_EQ(best->posX, (i < 5 ? 12.0f : 26.0f) * 19.2f);
        // The extra 3.3 % is 35.64 pixels, less than half the 77.76 between rows, so a time sits
        // nearer to its own entry than to the one below.
        EXPECT_FLOAT_EQ(best->posY, 1080.0f * (35.0f + 7.2f * float(i % 5) + 3.3f) / 100.0f);
    }
}

TEST_F(TitleScreenTest, ContinueAndStageEntriesOpenWithProgress) {
    struct Case {
        uint8_t stage;
        uint8_t allCleared;
        bool continueEnabled;
        std::set<int> enabled;
    };
    // A stage opens the entries up to and including its own index. allCleared opens all eight
    // levels whatever the stage, yet leaves "continue" shut at stage 0. Entries 8 and 9 stay shut
    // throughout.
    const Case cases[] = {
        {0, 0, false, {0}},
        {3, 0, true, {0, 1, 2, 3}},
        {7, 0, true, {0, 1, 2, 3, 4, 5, 6, 7}},
        {2, 1, true, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, 1, false, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    Build();
    for (const Case& c : cases) {
        game->saveData.stage = c.stage;
        game->saveData.allCleared = c.allCleared;
        // The buttons take up the new save data during a frame, so one has to pass before they are
        // read.
        RunFrames(1);
        EXPECT_EQ(title->GetGui<FontGui>("continue")->buttonEnabled, c.continueEnabled) << int(c.stage);
        EXPECT_EQ(EnabledEntries(), c.enabled) << int(c.stage) << " " << int(c.allCleared);
    }
}

TEST_F(TitleScreenTest, StageListLeavesAtStartAndSlidesInAndOutAgainstTheTitle) {
    Build();
    const float titleHome = TitleX();
    const float stagesHome = StagesX();
    const float versionX = title->GetGui<Gui>("version-text")->posX;
    RunFrames(24);
    // 24 frames are more than the slide needs, so the list has come to rest at 19 × 60 = 1140
    // pixels left of home.
    EXPECT_EQ(stages->slideStep, -19);
    EXPECT_FLOAT_EQ(StagesX(), stagesHome - 1140.0f) << "out of view before anyone opens it";
    EXPECT_FLOAT_EQ(TitleX(), titleHome);

    GetScreenEvents().openStageSelect();
    EXPECT_TRUE(stages->GetGui<Gui>("back")->visible);
    RunFrames(10);
    EXPECT_EQ(title->slideStep, -10);
    EXPECT_FLOAT_EQ(TitleX(), titleHome - 600.0f);
    // Ten steps back from -19 leave the list at -9, still 9 × 60 = 540 pixels short of home.
    EXPECT_FLOAT_EQ(StagesX(), stagesHome - 540.0f);

    // Back before the slides finished: both turn round where they are.
    GetScreenEvents().closeStageSelect();
    RunFrames(10);
    EXPECT_EQ(title->slideStep, 0);
    EXPECT_FLOAT_EQ(TitleX(), titleHome);
    EXPECT_EQ(stages->slideStep, -19);
    EXPECT_FLOAT_EQ(StagesX(), stagesHome - 1140.0f);
    RunFrames(30);
    EXPECT_FLOAT_EQ(TitleX(), titleHome) << "never past home";
    EXPECT_FLOAT_EQ(StagesX(), stagesHome - 1140.0f) << "never further than 19 steps";
    EXPECT_FLOAT_EQ(title->GetGui<Gui>("version-text")->posX, versionX) << "the version stays in its corner";
    EXPECT_TRUE(title->GetGui<Gui>("new-game")->visible);
}

TEST_F(TitleScreenTest, SlidesStopDuringThePause) {
    Build();
    GetScreenEvents().openStageSelect();
    game->phase = GamePhase::PAUSED;
    RunFrames(5);
    // The request made before the pause is kept but takes no step while paused; the five title
    // frames that follow give exactly five.
    EXPECT_EQ(title->slideStep, 0);
    game->phase = GamePhase::TITLE;
    RunFrames(5);
    EXPECT_EQ(title->slideStep, -5);
}

TEST_F(TitleScreenTest, RebuildingTheTitleRetiresTheOldOneAtHome) {
    Build();
    GetScreenEvents().openStageSelect();
    RunFrames(19);
    // The old title has slid out by now, so a rebuilt one that took over its step or direction
    // would show it below. The old object is only marked retired at this point and can still be
    // read.
    TitleScreen* rebuilt = TitleScreen::Get(true);
    EXPECT_NE(rebuilt, title);
    EXPECT_TRUE(title->retired);
    EXPECT_EQ(rebuilt->slideStep, 0);
    EXPECT_FALSE(rebuilt->slideOut);
    EXPECT_FLOAT_EQ(rebuilt->GetGui<Gui>("new-game")->posX, 1920.0f * 0.19f);
}

} // namespace
