/*
 * Checks the menu's text buttons from outside: what they show, where they stand, when they can be
 * clicked and which screen event a click raises. Each row of a table builds one button, whose
 * looks are compared before it is hovered and clicked. The fixture binds the screen events to
 * handlers that append to one list, so tests can read the events and their order from it. The
 * remaining tests cover what a table row can't: hover previews, the save data written before a
 * stage starts, the way back from the settings, and stage entries that open with progress.
 */
#include "support/UiTest.h"

#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "ui/GuiLayers.h"
#include "ui/MenuTextButtons.h"

#include <fmt/format.h>
#include <functional>
#include <memory>

namespace {

// One button and what is expected of it. The position is in percent of the viewport, so at 1280 ×
// 720 the row 19, 64 means pixel 243.2, 460.8, while the size is compared unscaled.
struct ButtonCase {
    const char* name;
    // A factory and not a button, because the table is filled before the tests run; the button has
    // to be made inside the test, with the fixture's game in place.
    std::function<MenuTextButton*()> make;
    const char* caption;
    float x, y; // percent
    int32_t size;
    int32_t alignment;
    bool arrow;
    const char* clickEvent; // the event a click raises
    // False only means that the cursor is not checked for this row, not that it must stay as it
    // was.
    bool clickAsksForArrowCursor;
    bool narrow = false;
};

// Stage entries run down a column in steps of 7.2 % and start a new column after five: index 4 is
// at 35 + 4 × 7.2 = 63.8, index 5 is back at 35 in the column at 26, and index 7 is at 35 + 2 ×
// 7.2 = 49.4. Captions count from 1, so index 4 reads 5. Captions made of blanks go through the
// same checks, glyphs included.
const ButtonCase kButtons[] = {
    {"NewGame", [] { return new MenuRowButton(Text_NewGame); }, "新しいゲーム", 19, 64, 42, 1, true,
     "StartStage", true},
    {"Continue", [] { return new MenuRowButton(Text_Continue); }, "続ける", 19, 70, 42, 1, true, "StartStage",
     true},
    {"StageSelect", [] { return new MenuRowButton(Text_StageSelect); }, "ステージ選択", 19, 76, 42, 1, true,
     "OpenStageSelect", true},
    {"SettingsInTitle", [] { return new MenuRowButton(Text_Settings_InTitle); }, "設定", 19, 82, 42, 1, true,
     "OpenSettings", true},
    {"Quit01", [] { return new MenuRowButton(Text_QuitGame); }, "終了する", 19, 88, 42, 1, true, "Quit",
     false},
    {"StageSelectBack", [] { return new MenuRowButton(Text_StageSelectBack); }, "戻る", 19, 76, 48, 1, true,
     "CloseStageSelect", true},
    {"StageButton0", [] { return new Text_StageButton(0); }, "ステージ1", 12, 35, 42, 1, true, "StartStage",
     true},
    {"StageButton4", [] { return new Text_StageButton(4); }, "ステージ5", 12, 63.8f, 42, 1, true,
     "StartStage", true},
    {"StageButton5", [] { return new Text_StageButton(5); }, "ステージ6", 26, 35, 42, 1, true, "StartStage",
     true},
    {"StageButton7", [] { return new Text_StageButton(7); }, "ステージ8", 26, 49.4f, 42, 1, true,
     "StartStage", true},
    {"Resume", [] { return new MenuRowButton(Text_Resume); }, "ゲームに戻る", 50, 40, 65, 1, false, "Resume",
     true},
    {"SettingsInPause", [] { return new MenuRowButton(Text_Settings_InPause); }, "設定", 50, 50, 65, 1, false,
     "OpenSettings", false},
    {"Quit02", [] { return new MenuRowButton(Text_SaveAndReturnToTitle); }, "セーブしてタイトルに戻る", 50,
     60, 65, 1, false, "ReturnToTitle", false},
    {"BackToPauseMenu", [] { return new MenuRowButton(Text_BackToPauseMenu); }, "戻る", 66, 87, 52, 2, false,
     "CloseSettingsToTitle", false},
    {"BackToTitleAtClear", [] { return new MenuRowButton(Text_BackToTitleAtClear); }, " ", 38, 66, 100, 1,
     false, "ReturnToTitle", false},
    {"NextGame", [] { return new MenuRowButton(Text_NextGame); }, "  ", 50, 66, 102, 1, false, "NextGame",
     false},
    {"RetryInClear", [] { return new MenuRowButton(Text_Retry_InClear); }, " ", 62, 66, 80, 1, false, "Retry",
     true},
    {"RetryInTimesUp", [] { return new MenuRowButton(Text_Retry_InTimesUp); }, "リトライ", 50, 50, 48, 1,
     false, "Retry", true},
    {"BackToTitle", [] { return new MenuRowButton(Text_BackToTitle); }, "タイトルに戻る", 50, 60, 48, 1,
     false, "ReturnToTitle", false},
    {"Congratulation", [] { return new MenuRowButton(Text_Congratulation); }, "タイトルに戻る", 50, 77, 48, 1,
     false, "ReturnToTitle", false},
};

class MenuButtonTest : public UiTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    // Every screen event writes its name (and argument) into `raised`.
    void BindAll() {
        ScreenEvents& e = GetScreenEvents();
        // Makes a handler that records a fixed name. It keeps the pointer, not a copy of the text,
        // so pass string literals.
        auto note = [this](const char* name) { return [this, name] { raised.push_back(name); }; };
        // fmt writes a bool as true or false, which gives entries such as "Hovered_NewGame true".
        e.hoveredNewGame.Bind([this](bool on) { raised.push_back(fmt::format("Hovered_NewGame {}", on)); });
        e.hoveredContinue.Bind([this](bool on) { raised.push_back(fmt::format("Hovered_Continue {}", on)); });
        e.hoveredStageSelect.Bind(
            [this](uint32_t i) { raised.push_back(fmt::format("Hovered_StageSelect {}", i)); });
        e.startStage.Bind(note("StartStage"));
        e.openSettings.Bind(note("OpenSettings"));
        e.closeSettingsToPause.Bind(note("CloseSettingsToPause"));
        e.closeSettingsToTitle.Bind(note("CloseSettingsToTitle"));
        e.resume.Bind(note("Resume"));
        e.retry.Bind(note("Retry"));
        e.nextGame.Bind(note("NextGame"));
        e.returnToTitle.Bind(note("ReturnToTitle"));
        e.backToTitleScreen.Bind(note("BackToTitleScreen"));
        e.quit.Bind(note("Quit"));
        e.openStageSelect.Bind(note("OpenStageSelect"));
        e.closeStageSelect.Bind(note("CloseStageSelect"));
    }
    // Points at the button, draws it (its hit box takes the text's width) and clicks it with the
    // right button.
    void HoverAndClick(MenuTextButton* button) {
        DrawGuiLayers();
        PointAt(button->posX, button->posY);
        RunFrames(1);
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // checks of `raised`.
        ASSERT_TRUE(button->hovered);
        ClickWith(vk::RightButton);
    }
    std::vector<std::string> raised;
};

TEST_P(MenuButtonTest, CaptionPlaceSizeAndAction) {
    const ButtonCase& c = GetParam();
    UseViewport(1280, 720);
    BindAll();
    game->saveData.allCleared = 1; // every stage entry that can open is open
    MenuTextButton* button = c.make();
    // `text` holds Shift-JIS bytes while the table is UTF-8. Comparing in both directions shows
    // that nothing of the caption is lost on the way.
    EXPECT_EQ(button->text, Sjis(c.caption));
    EXPECT_EQ(Utf8FromSjis(button->text), c.caption);
    EXPECT_FLOAT_EQ(button->posX, 1280.0f * c.x / 100.0f);
    EXPECT_FLOAT_EQ(button->posY, 720.0f * c.y / 100.0f);
    EXPECT_EQ(button->fontHeight, c.size);
    EXPECT_EQ(button->faceName, kHeavyFaceName);
    EXPECT_EQ(button->alignment, c.alignment);
    EXPECT_EQ(button->narrow, c.narrow);
    EXPECT_EQ(button->showArrow, c.arrow);
    EXPECT_TRUE(button->isButton);
    EXPECT_TRUE(button->inputEnabled);
    EXPECT_TRUE(button->buttonEnabled);
    EXPECT_FALSE(button->glyphs.empty());
    EXPECT_FLOAT_EQ(button->height, static_cast<float>(c.size)); // the glyph cell, unscaled
    // The button gets its first frame before the list is emptied, so whatever that frame raises
    // can't be mistaken for the result of the click.
    RunFrames(1);
    raised.clear();

    HoverAndClick(button);
    ASSERT_FALSE(raised.empty());
    // Only the last entry counts, because hovering can raise a preview first: New Game gives
    // "Hovered_NewGame true" and then "StartStage".
    EXPECT_EQ(raised.back(), c.clickEvent);
    if (c.clickAsksForArrowCursor) {
        EXPECT_EQ(RequestedCursor(), CursorKind::MOUSE_ARROW);
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllButtons, MenuButtonTest, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

using MenuButtonActionTest = MenuButtonTest;

// Shares the parameterised fixture for its helpers. Tests declared with TEST_F have no parameter,
// so GetParam must not be called in them.
TEST_F(MenuButtonActionTest, HoverRaisesThePreviewEvents) {
    BindAll();
    MenuTextButton* buttons[] = {new MenuRowButton(Text_NewGame), new MenuRowButton(Text_Continue),
                                 new Text_StageButton(2), new MenuRowButton(Text_StageSelect)};
    // Progress up to stage 2 opens entry 2; with a lower number it would be disabled and could not
    // be hovered.
    game->saveData.stage = 2;
    RunFrames(2);
    for (MenuTextButton* button : buttons) {
        DrawGuiLayers();
        // Puts a known request in place before each hover, so a hand left over from the button
        // before can't satisfy the check.
        RequestCursor(CursorKind::MOUSE_ARROW);
        PointAt(button->posX, button->posY);
        RunFrames(1);
        ASSERT_TRUE(button->hovered);
        EXPECT_EQ(RequestedCursor(), button == buttons[0] || button == buttons[1] ? CursorKind::MOUSE_ARROW
                                                                                  : CursorKind::MOUSE_HAND);
        // Leaves the button before the next one is tried. The expected list has no entry ending in
        // false, so leaving New Game or Continue must raise nothing.
        PointAt(0, 0);
        RunFrames(1);
    }
    // The preview events themselves ask the game mode for the hand cursor.
    EXPECT_EQ(raised, (std::vector<std::string>{"Hovered_NewGame true", "Hovered_Continue true",
                                                "Hovered_StageSelect 2"}));
}

TEST_F(MenuButtonActionTest, StartingAStageStoresItsNumberFirst) {
    auto* newGame = new MenuRowButton(Text_NewGame);
    auto* stage = new Text_StageButton(5);
    // A number neither button stores, so a handler that never ran would show up.
    uint8_t stageAtStart = 99;
    // Reads the stage from inside the event, which fails if the button raised the event before
    // writing its number. The 6 set next differs from both expected results, 5 and 0.
    GetScreenEvents().startStage.Bind([&] { stageAtStart = game->saveData.stage; });
    game->saveData.stage = 6;
    MouseButtonEvent click;
    // EventClick is called directly, so the button needs no drawing, hovering or frame first.
    stage->EventClick(click);
    EXPECT_EQ(stageAtStart, 5);
    newGame->EventClick(click);
    EXPECT_EQ(stageAtStart, 0);
}

TEST_F(MenuButtonActionTest, SettingsBackGoesToThePauseMenuOnlyFromIt) {
    BindAll();
    auto* back = new MenuRowButton(Text_BackToPauseMenu);
    MouseButtonEvent click;
    // The phase at the moment of the click decides: PAUSE_SETTINGS closes to the pause menu, while
    // the other two phases, PAUSED included, close to the title.
    for (GamePhase phase : {GamePhase::PAUSE_SETTINGS, GamePhase::TITLE, GamePhase::PAUSED}) {
        game->phase = phase;
        back->EventClick(click);
    }
    EXPECT_EQ(raised, (std::vector<std::string>{"CloseSettingsToPause", "CloseSettingsToTitle",
                                                "CloseSettingsToTitle"}));
}

struct EnableCase {
    uint8_t stage;
    uint8_t allCleared;
    uint8_t lastEnabled; // entries 0..lastEnabled are enabled
};

TEST_F(MenuButtonActionTest, StageEntriesOpenWithProgress) {
    std::vector<Text_StageButton*> entries;
    // Ten entries are made though no case opens more than 0 to 7, so 8 and 9 are checked to stay
    // closed even when everything is cleared.
    for (uint8_t i = 0; i < 10; ++i) {
        entries.push_back(new Text_StageButton(i));
    }
    RunFrames(1);
    // Without the cleared flag the saved stage is the last open entry; with it 0 to 7 are open
    // even at stage 0, as {0, 1, 7} shows.
    const EnableCase cases[] = {{0, 0, 0}, {3, 0, 3}, {7, 0, 7}, {0, 1, 7}, {3, 1, 7}};
    for (const EnableCase& c : cases) {
        game->saveData.stage = c.stage;
        game->saveData.allCleared = c.allCleared;
        // The entries are compared after a frame, which lets them take up the new save data.
        RunFrames(1);
        for (uint8_t i = 0; i < 10; ++i) {
            EXPECT_EQ(entries[i]->buttonEnabled, i <= c.lastEnabled)
                << "entry " << int(i) << " stage " << int(c.stage) << " cleared " << int(c.allCleared);
        }
    }
}

TEST_F(MenuButtonActionTest, DisabledStageEntryCannotBeClicked) {
    BindAll();
    auto* locked = new Text_StageButton(4);
    // Stage 1 opens entries 0 and 1 only, so index 4 stays locked.
    game->saveData.stage = 1;
    RunFrames(2);
    ASSERT_FALSE(locked->buttonEnabled);
    DrawGuiLayers();
    PointAt(locked->posX, locked->posY);
    RunFrames(1);
    EXPECT_FALSE(locked->hovered);
    ClickWith(vk::LeftButton);
    // Covers the pointing as well as the click: a locked entry raises no hover preview either.
    EXPECT_TRUE(raised.empty());
}

} // namespace
