/*
 * Checks that the settings screen, the stored values and the sound stay in step. Most tests open
 * the screen on given values, click its widgets and compare the stored value, the widgets and, for
 * the volume, the sound. The screen follows the game's data from frame to frame, so a value
 * written directly is compared only after a frame has run. The step functions for volume and
 * sensitivity are checked at their limits, and the last test covers the pause menu's entries.
 */
#include "support/UiTest.h"

#include "audio/Sound.h"
#include "storage/Settings.h"
#include "support/TempFolder.h"
#include "ui/Canvas_Settings.h"
#include "ui/FontGui.h"
#include "ui/GuiLayers.h"
#include "ui/Gui_RadioButton.h"
#include "ui/PauseMenu.h"
#include "ui/ScreenEvents.h"

#include "platform/ShiftJis.h"

#include <fmt/format.h>

namespace {

class SettingsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        sound.Init(nullptr, empty.root); // silent, but it keeps the master volume
    }
    Canvas_Settings* Open(uint8_t volume, uint8_t assistLevel = 0) {
        // The save data is filled in before the screen is fetched, so its first frames already
        // find these values.
        game->saveData.volume = volume;
        game->saveData.assistLevel = assistLevel;
        Canvas_Settings* settings = Canvas_Settings::Get();
        RunFrames(2); // begin play, one tick
        return settings;
    }
    // Points at the widget, lets the hover test see it, then clicks it.
    void Click(Gui* gui) {
        PointAt(gui->posX, gui->posY);
        RunFrames(1);
        ClickWith(vk::LeftButton);
    }
    // The first `lit` segments bright, the rest dim.
    void ExpectGauge(Canvas_Settings* settings, int lit) const {
        // All ten are checked, so a segment left bright from a higher volume is caught too.
        for (int k = 0; k < 10; ++k) {
            const float alpha = settings->GetGui<Gui>(fmt::format("volume-{}", k))->color.w;
            EXPECT_EQ(alpha, k < lit ? 1.0f : 128.0f / 255.0f) << "segment " << k;
        }
    }

    // Declared before `sound` and so destroyed after it: the folder outlasts the object that was
    // given its path.
    TempFolder empty;
    Sound sound;
};

// One stored volume and what the screen should make of it. `afterDown` and `afterUp` are the
// results of the step functions, which hold even where the button is disabled and a click must
// change nothing.
struct VolumeCase {
    uint8_t volume;
    int lit;
    bool downEnabled;
    bool upEnabled;
    uint8_t afterDown;
    uint8_t afterUp;
};

TEST_F(SettingsTest, VolumeButtonsStepByTenWithinTheLimitsAndTheGaugeFollows) {
    // The gauge lights one segment per full ten: 95 gives 9 and 5 gives none. Steps stop at the
    // limits, so 95 goes up to 100 and 5 down to 0. The 200 is a value outside the range: ten
    // segments are lit, and a step down lands on 100, not 190.
    const VolumeCase cases[] = {
        {0, 0, false, true, 0, 10},  {100, 10, true, false, 90, 100}, {95, 9, true, true, 85, 100},
        {70, 7, true, true, 60, 80}, {5, 0, true, true, 0, 15},       {200, 10, true, false, 100, 100},
    };
    Canvas_Settings* settings = Open(0);
    auto* down = settings->GetGui<FontGui>("volume-down-btn");
    auto* up = settings->GetGui<FontGui>("volume-up-btn");
    auto* shown = settings->GetGui<FontGui>("current-volume");
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(int(c.volume));
        EXPECT_EQ(VolumeAfterDown(c.volume), c.afterDown);
        EXPECT_EQ(VolumeAfterUp(c.volume), c.afterUp);

        game->saveData.volume = c.volume;
        RunFrames(1);
        ExpectGauge(settings, c.lit);
        EXPECT_EQ(shown->text, fmt::format("{}", c.volume));
        EXPECT_EQ(down->buttonEnabled, c.downEnabled);
        EXPECT_EQ(up->buttonEnabled, c.upEnabled);

        // Clicked even when disabled; the stored volume must then stay as it is.
        Click(up);
        EXPECT_EQ(game->saveData.volume, c.upEnabled ? c.afterUp : c.volume);
        if (c.upEnabled) {
            EXPECT_FLOAT_EQ(sound.Volume(), c.afterUp * 0.01f) << "applied at the click";
        }
        // The click above may have changed the volume. Starting from 0 it left 10, which would
        // enable the down button, so the value is put back and a frame run before the second
        // click.
        game->saveData.volume = c.volume;
        RunFrames(1);
        Click(down);
        EXPECT_EQ(game->saveData.volume, c.downEnabled ? c.afterDown : c.volume);
        if (c.downEnabled) {
            EXPECT_FLOAT_EQ(sound.Volume(), c.afterDown * 0.01f);
        }
    }
}

TEST_F(SettingsTest, VolumeZeroThenUpLightsTheFirstSegment) {
    Canvas_Settings* settings = Open(0);
    auto* down = settings->GetGui<FontGui>("volume-down-btn");
    PointAt(down->posX, down->posY);
    RunFrames(1);
    EXPECT_FALSE(down->hovered) << "a disabled button never becomes hovered";
    Click(settings->GetGui<FontGui>("volume-up-btn"));
    EXPECT_EQ(game->saveData.volume, 10);
    EXPECT_FLOAT_EQ(sound.Volume(), 0.1f);
    ExpectGauge(settings, 1);
    EXPECT_EQ(settings->GetGui<FontGui>("current-volume")->text, "10");
}

TEST_F(SettingsTest, ChosenAssistLevelIsSavedInTheSameFrameAndKeptOverReopening) {
    Canvas_Settings* settings = Open(50, 0);
    ASSERT_EQ(settings->ChoiceButton("assist-level", "3"), nullptr) << "three levels";
    EXPECT_TRUE(settings->ChoiceButton("assist-level", "0")->selected);
    // The chosen button takes no input, so a click can't choose it again.
    EXPECT_FALSE(settings->ChoiceButton("assist-level", "0")->inputEnabled);
    EXPECT_FLOAT_EQ(settings->ChoiceButton("assist-level", "0")->dot->scale,
                    settings->ChoiceButton("assist-level", "0")->dot->baseScale);
    // The dot is also a widget of the canvas under its own name; both ways lead to the same
    // object.
    EXPECT_EQ(settings->GetGui<Gui>("assist-level-btn-radio-0"),
              settings->ChoiceButton("assist-level", "0")->dot);

    Gui_RadioButton* levelTwo = settings->ChoiceButton("assist-level", "2");
    PointAt(levelTwo->posX, levelTwo->posY);
    RunFrames(1);
    // Pressed and released by hand, a frame apart, so the check comes right after the frame that
    // sees the release.
    host.Press(vk::LeftButton);
    RunFrames(1);
    host.Release(vk::LeftButton);
    RunFrames(1); // the click and the settings' tick of the same frame
    EXPECT_EQ(game->saveData.assistLevel, 2);
    EXPECT_TRUE(levelTwo->selected);
    EXPECT_FALSE(settings->ChoiceButton("assist-level", "0")->selected);

    settings->Hide();
    RunFrames(3);
    EXPECT_EQ(game->saveData.assistLevel, 2) << "the hidden screen keeps ticking";
    // Hiding does not give up the instance, so `levelTwo` stays valid for the checks below.
    EXPECT_EQ(Canvas_Settings::Get(), settings);
    settings->Show();
    RunFrames(1);
    EXPECT_TRUE(levelTwo->selected);
    EXPECT_TRUE(levelTwo->dot->visible);
    EXPECT_FLOAT_EQ(levelTwo->dot->scale, levelTwo->dot->baseScale);
    EXPECT_EQ(game->saveData.assistLevel, 2);
}

TEST_F(SettingsTest, SavedLevelSelectsItsButtonAndADamagedOneSelectsNone) {
    Canvas_Settings* settings = Open(50, 1);
    EXPECT_TRUE(settings->ChoiceButton("assist-level", "1")->selected);
    EXPECT_EQ(game->saveData.assistLevel, 1);
    // Removes the open screen along with the game, so the next Open builds one from fresh save
    // data. `settings` must not be used from here on.
    GameObject::DestroyAll();
    game = new Game();
    // The levels go from 0 to 2, so 7 matches no button.
    Canvas_Settings* damaged = Open(50, 7);
    for (const char* level : {"0", "1", "2"}) {
        EXPECT_FALSE(damaged->ChoiceButton("assist-level", level)->selected) << level;
    }
    EXPECT_EQ(game->saveData.assistLevel, 7) << "left alone until the player picks a level";
}

// The rows of the settings file change it through their buttons, tell the game each time, and show
// a value changed elsewhere (a file loaded) without a click.
TEST_F(SettingsTest, SettingsFileRowsChangeTheSettingsAndFollowThem) {
    int changes = 0;
    GetScreenEvents().settingsChanged.Bind([&changes] { ++changes; });
    Canvas_Settings* settings = Open(50);
    // A reference into the running game: writing through it bypasses the buttons and raises no
    // event.
    Settings& played = game->settings;

    Click(settings->GetGui<FontGui>("music-down-btn"));
    EXPECT_EQ(played.musicVolume, 90);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(settings->GetGui<FontGui>("effects-up-btn")->buttonEnabled) << "already at 100";
    played.effectsVolume = 0;
    RunFrames(1);
    EXPECT_EQ(settings->GetGui<FontGui>("current-effects")->text, "0");
    EXPECT_FALSE(settings->GetGui<FontGui>("effects-down-btn")->buttonEnabled);

    Click(settings->GetGui<FontGui>("mouse-up-btn"));
    EXPECT_EQ(played.mouseSensitivity, 140);
    EXPECT_EQ(settings->GetGui<FontGui>("current-mouse")->text, Sjis("×1.4"));
    // Segments count from 0, so index 5 is the sixth and last one lit at 140.
    EXPECT_EQ(settings->GetGui<Gui>("mouse-5")->color.w, 1.0f) << "six of nine segments lit";
    EXPECT_LT(settings->GetGui<Gui>("mouse-6")->color.w, 1.0f);

    Click(settings->ChoiceButton("invert", "on"));
    EXPECT_TRUE(played.invertUpDown);
    // Three clicks so far: music, mouse and invert. The effects volume written directly in between
    // is not counted.
    EXPECT_EQ(changes, 3);

    played.invertUpDown = false; // a settings file loaded, say
    RunFrames(1);
    EXPECT_TRUE(settings->ChoiceButton("invert", "off")->selected);
    EXPECT_FALSE(settings->ChoiceButton("invert", "on")->selected);
    EXPECT_EQ(changes, 3) << "following a change is not a change";
}

// Values are in percent. 100 goes to 70 or 140, the ends 25 and 400 stay put when pushed outwards,
// and a value between two steps moves to the next step on the chosen side: 120 goes down to 100 or
// up to 140.
TEST(SensitivitySteps, GoFromAQuarterToFourTimesAndPickUpAnyValue) {
    const struct {
        uint16_t from;
        uint16_t down;
        uint16_t up;
    } cases[] = {{100, 70, 140}, {25, 25, 35}, {400, 280, 400}, {120, 100, 140}, {30, 25, 35}};
    for (const auto& c : cases) {
        EXPECT_EQ(SensitivityAfter(c.from, -1), c.down) << c.from;
        EXPECT_EQ(SensitivityAfter(c.from, 1), c.up) << c.from;
    }
}

TEST_F(SettingsTest, BackArrowBrightensWithTheHoveredBackText) {
    Canvas_Settings* settings = Open(50);
    auto* back = settings->GetGui<FontGui>("text-Back");
    EXPECT_TRUE(back->isButton);
    // The text gets the width of its hit box when it is drawn, so without this the pointing below
    // could miss.
    DrawGuiLayers();
    RunFrames(1);
    EXPECT_EQ(settings->GetGui<Gui>("arrow-base")->color, kButtonIdleColor);
    PointAt(back->posX, back->posY);
    RunFrames(1);
    ASSERT_TRUE(back->hovered);
    DrawGuiLayers();
    // One more frame after the hover gives the arrow time to follow the text.
    RunFrames(1);
    for (const char* stroke : {"arrow-base", "arrow-up-0", "arrow-up-1"}) {
        EXPECT_EQ(settings->GetGui<Gui>(stroke)->color, kButtonHoveredColor) << stroke;
    }
    EXPECT_FLOAT_EQ(settings->GetGui<Gui>("arrow-up-0")->rotation, -45.0f);
}

TEST_F(SettingsTest, PauseMenuDimsTheViewUnderItsThreeEntries) {
    PauseMenu* menu = PauseMenu::Get(true);
    // The half-transparent panel and the three texts.
    ASSERT_EQ(menu->guis.size(), 4u);
    EXPECT_EQ(menu->guis[0].name, "back");
    EXPECT_EQ(menu->GetGui<PanelGui>("back")->color, (Vector4{0, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(menu->GetGui<FontGui>("resume")->text, Sjis("ゲームに戻る"));
    EXPECT_EQ(menu->GetGui<FontGui>("settings")->text, Sjis("設定"));
    EXPECT_EQ(menu->GetGui<FontGui>("quit")->text, Sjis("セーブしてタイトルに戻る"));
}

} // namespace
