// The menus played without a mouse: the keys, the d-pad and the left stick move the hover among the
// shown buttons, Enter, Space and the pad's A click, Escape and B go back, Start pauses.
#include "game/support/GameFlowTest.h"

#include "engine/EngineState.h"
#include "engine/Timer.h"
#include "render/Camera.h"
#include "stage/Stage.h"
#include "stage/support/RoutePilot.h"
#include "ui/Canvas_Settings.h"
#include "ui/Congratulation.h"
#include "ui/DayNightCycleSkyBoxController.h"
#include "ui/KeyFocus.h"
#include "ui/MenuNavigator.h"
#include "ui/PauseMenu.h"
#include "ui/StageClearedCanvas.h"
#include "ui/StageSelectScreen.h"
#include "ui/TextButtonArrow.h"
#include "ui/TimesUpCanvas.h"
#include "ui/TitleScreen.h"
#include "world/Pibo.h"

#include <set>
#include <utility>

namespace {

constexpr uint16_t kPadA = 0x1000;
constexpr uint16_t kPadB = 0x2000;
constexpr uint16_t kPadStart = 0x0010;
constexpr uint16_t kPadDown = 0x0002;

class MenuKeys : public GameFlowTest {
protected:
    // A pad button pressed for a frame and let go for one.
    void PadButton(uint16_t button) {
        host.ConnectGamepad(GamepadState{button});
        RunFrames(1);
        host.ConnectGamepad(GamepadState{});
        RunFrames(1);
    }
    // The widget of that name on the screen.
    static Gui* On(const Canvas* screen, const char* name) { return screen->GetGui<Gui>(name); }

    // Every widget the arrow keys reach: the first press picks the screen's first entry, then each
    // direction is tried from every widget reached.
    std::set<Gui*> ReachedByKeys(Gui* expectedFirst) {
        ReleaseKey(vk::Down);
        EXPECT_EQ(KeyFocus(), expectedFirst) << "the first press picks the first entry";
        std::set<Gui*> reached{KeyFocus()};
        std::vector<Gui*> todo{KeyFocus()};
        while (!todo.empty()) {
            Gui* from = todo.back();
            todo.pop_back();
            for (int32_t key : {vk::Up, vk::Down, vk::Left, vk::Right}) {
                SetKeyFocus(from);
                ReleaseKey(key);
                if (reached.insert(KeyFocus()).second) {
                    todo.push_back(KeyFocus());
                }
            }
        }
        return reached;
    }
    static std::set<Gui*> Focusable() {
        const std::vector<Gui*> widgets = FocusableWidgets();
        return {widgets.begin(), widgets.end()};
    }
};

TEST_F(MenuKeys, TitleReachesEveryEnabledEntryAndSkipsTheDarkContinue) {
    ReachTitle();
    TitleScreen* title = TitleScreen::Get();
    const std::set<Gui*> reached = ReachedByKeys(On(title, "new-game"));
    DayNightCycleSkyBoxController* bar = DayNightCycleSkyBoxController::Get();
    Gui* slider = On(bar, "slider-button");
    EXPECT_EQ(reached, (std::set<Gui*>{On(title, "new-game"), On(title, "select"), On(title, "settings"),
                                       On(title, "quit"), slider}));
    // Right on the slider moved its knob and handed it the sky, which lets the clock be chosen: the
    // clock is the next stop right of the knob's last notch.
    std::set<Gui*> focusable = Focusable();
    EXPECT_EQ(focusable.erase(On(bar, "sync-button-dummy")), 1u);
    EXPECT_EQ(reached, focusable);
    for (int notch = 0; notch < 7; ++notch) {
        SetKeyFocus(slider);
        ReleaseKey(vk::Right);
    }
    EXPECT_EQ(KeyFocus(), On(bar, "sync-button-dummy"));

    // Down from "新しいゲーム" passes over "続ける"; the focused entry looks and points as if hovered.
    SetKeyFocus(On(title, "new-game"));
    ReleaseKey('S');
    auto* select = dynamic_cast<FontGui*>(On(title, "select"));
    ASSERT_EQ(KeyFocus(), select);
    EXPECT_TRUE(select->hovered);
    EXPECT_EQ(select->ShownColor(), kButtonHoveredColor);
    ASSERT_NE(TextButtonArrow::Instance, nullptr);
    EXPECT_TRUE(TextButtonArrow::Instance->visible);
    EXPECT_EQ(TextButtonArrow::Instance->posY, select->posY);
    EXPECT_FALSE(host.cursorShown) << "the pointer hides while the keys drive";

    // The mouse takes the hover back as soon as it moves.
    const Gui* quit = On(title, "quit");
    PointAt(quit->posX, quit->posY);
    RunFrames(1);
    EXPECT_TRUE(host.cursorShown);
    EXPECT_FALSE(select->hovered);
    EXPECT_TRUE(quit->hovered);
}

TEST_F(MenuKeys, StageListReachesTheOpenStagesAndEscapeOrBGoBack) {
    ReachTitle();
    game->saveData.stage = 2;
    SetKeyFocus(On(TitleScreen::Get(), "select"));
    ReleaseKey(vk::Return);
    ASSERT_TRUE(StageSelectScreen::IsOpen()) << "Enter clicks the focused entry";
    RunFrames(20); // the list slides in, the title menu out

    StageSelectScreen* list = StageSelectScreen::Get();
    const std::set<Gui*> reached = ReachedByKeys(On(list, "1"));
    DayNightCycleSkyBoxController* bar = DayNightCycleSkyBoxController::Get();
    std::set<Gui*> focusable = Focusable();
    focusable.erase(On(bar, "sync-button-dummy")); // past the slider's last notch, as on the title
    EXPECT_EQ(reached, focusable);
    EXPECT_EQ(reached, (std::set<Gui*>{On(list, "1"), On(list, "2"), On(list, "3"), On(list, "back"),
                                       On(bar, "slider-button")}));

    struct Back {
        const char* what;
        std::function<void()> press;
    };
    for (const Back& back :
         {Back{"Escape", [this] { ReleaseKey(vk::Escape); }}, Back{"B", [this] { PadButton(kPadB); }}}) {
        GetScreenEvents().openStageSelect();
        RunFrames(20);
        ASSERT_TRUE(StageSelectScreen::IsOpen());
        back.press();
        EXPECT_FALSE(StageSelectScreen::IsOpen()) << back.what;
        RunFrames(20);
        EXPECT_EQ(Focusable().count(On(TitleScreen::Get(), "new-game")), 1u)
            << back.what << ": the title is back";
    }
}

TEST_F(MenuKeys, SettingsReachTheOtherLevelsTheVolumeAndBack) {
    ReachTitle();
    GetScreenEvents().openSettings();
    RunFrames(1);
    Canvas_Settings* settings = Canvas_Settings::Get();
    // Level 0 is chosen, so its button takes no focus; the first entry is level 1's.
    const std::set<Gui*> reached = ReachedByKeys(On(settings, "assist-level-btn-1"));
    EXPECT_EQ(reached, Focusable());
    // Every row's other choices and every arrow that has a step its way (music and effects are at
    // their top), then "操作設定" and "戻る".
    std::set<Gui*> expected{On(settings, "text-Back")};
    for (const char* name :
         {"assist-level-btn-1", "assist-level-btn-2", "ghost-btn-off", "language-btn-en", "volume-down-btn",
          "volume-up-btn", "music-down-btn", "effects-down-btn", "mouse-down-btn", "mouse-up-btn",
          "stick-down-btn", "stick-up-btn", "invert-btn-on"}) {
        expected.insert(On(settings, name));
    }
    EXPECT_EQ(reached, expected);

    // Space chooses level 2, then the pad's A turns the volume up, then Enter turns the ghost off.
    SetKeyFocus(On(settings, "assist-level-btn-2"));
    ReleaseKey(vk::Space);
    RunFrames(1);
    EXPECT_EQ(game->saveData.assistLevel, 2);
    SetKeyFocus(On(settings, "volume-up-btn"));
    PadButton(kPadA);
    EXPECT_EQ(game->saveData.volume, 90);
    // The ghost row takes the keys as the assist row does.
    SetKeyFocus(On(settings, "ghost-btn-off"));
    ReleaseKey(vk::Return);
    RunFrames(1);
    EXPECT_FALSE(game->records.ghost);
    EXPECT_EQ(game->saveData.assistLevel, 2) << "a row of its own";

    PadButton(kPadB);
    EXPECT_FALSE(On(settings, "text-Back")->visible) << "B closes the settings";
    EXPECT_TRUE(On(TitleScreen::Get(), "new-game")->visible);
}

TEST_F(MenuKeys, PadPausesNavigatesTheMenuAndGoesBack) {
    ReachPlay();
    PadButton(kPadB);
    EXPECT_EQ(game->phase, GamePhase::PLAYING) << "B does not pause";
    PadButton(kPadStart);
    ASSERT_EQ(game->phase, GamePhase::PAUSED) << "Start does";

    PauseMenu* pause = PauseMenu::Get();
    EXPECT_EQ(ReachedByKeys(On(pause, "resume")),
              (std::set<Gui*>{On(pause, "resume"), On(pause, "settings"), On(pause, "quit")}));

    // The d-pad and the stick move one entry a push, however long the stick is held; A opens "設定";
    // B goes back twice, to play.
    SetKeyFocus(On(pause, "resume"));
    PadButton(kPadDown);
    ASSERT_EQ(KeyFocus(), On(pause, "settings"));
    for (const auto& [stickY, expected] :
         {std::pair{int16_t(30000), "resume"}, std::pair{int16_t(-30000), "settings"}}) {
        host.ConnectGamepad(GamepadState{0, 0, 0, 0, stickY});
        RunFrames(3);
        host.ConnectGamepad(GamepadState{});
        RunFrames(1);
        ASSERT_EQ(KeyFocus(), On(pause, expected)) << "stick " << stickY;
    }
    PadButton(kPadA);
    ASSERT_EQ(game->phase, GamePhase::PAUSE_SETTINGS);
    PadButton(kPadB);
    ASSERT_EQ(game->phase, GamePhase::PAUSED);
    PadButton(kPadB);
    EXPECT_EQ(game->phase, GamePhase::PLAYING);
    EXPECT_TRUE(Stage::Instance->inputEnabled);
}

TEST_F(MenuKeys, ResultScreensReachEveryChoice) {
    struct Case {
        const char* screen;
        std::function<void()> reach;
        std::function<Canvas*()> shown;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"stage cleared",
         [this] { game->CustomEvent_StageCleared(); },
         [] { return static_cast<Canvas*>(StageClearedCanvas::Get()); },
         {"title", "next", "retry"}},
        {"time up",
         [this] { game->timer->time = 0.0f; },
         [] { return static_cast<Canvas*>(TimesUpCanvas::Get()); },
         {"retry", "back-to-title"}},
        {"congratulation",
         [this] {
             game->saveData.stage = 7;
             game->CustomEvent_StageCleared();
         },
         [] { return static_cast<Canvas*>(Congratulation::Get()); },
         {"text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ReachPlay();
        c.reach();
        ASSERT_GE(RunUntil([&] { return On(c.shown(), c.names.front())->visible; }, 300), 0);
        RunFrames(1);
        std::set<Gui*> expected;
        for (const char* name : c.names) {
            expected.insert(On(c.shown(), name));
        }
        EXPECT_EQ(ReachedByKeys(On(c.shown(), c.names.front())), expected);
        StartAgain();
    }
}

// The clear's "next stage" hotspot has no caption of its own: Enter on it goes on as a click does.
TEST_F(MenuKeys, EnterOnTheNextStageHotspotGoesOn) {
    ReachPlay();
    game->CustomEvent_StageCleared();
    ASSERT_GE(RunUntil([] { return StageClearedCanvas::Get()->GetGui<Gui>("next")->visible; }, 300), 0);
    RunFrames(1);
    for (int press = 0; press < 3; ++press) {
        ReleaseKey(vk::Right); // the first picks the leftmost choice
    }
    ASSERT_EQ(KeyFocus(), StageClearedCanvas::Get()->GetGui<Gui>("retry"));
    ReleaseKey(vk::Left);
    ASSERT_EQ(KeyFocus(), StageClearedCanvas::Get()->GetGui<Gui>("next"));
    ReleaseKey(vk::Return);
    EXPECT_GE(
        RunUntil([this] { return game->saveData.stage == 1 && game->phase == GamePhase::STAGE_INTRO; }, 400),
        0);
}

// A new game from the title through stage 1's clear, back to the title and "終了する", with the keys
// alone and with the pad alone: the stage tests' route pilot leans the board.
TEST_F(MenuKeys, FirstStageFromTitleToQuitWithoutTheMouse) {
    using Hands = RoutePilot::Hands;
    struct Device {
        const char* name;
        Hands hands;
        int32_t down; // key, or pad button
        int32_t confirm;
    };
    for (const Device& device :
         {Device{"keys", Hands::Keys, vk::Down, vk::Return}, Device{"pad", Hands::Stick, kPadDown, kPadA}}) {
        SCOPED_TRACE(device.name);
        const auto press = [&](int32_t button) {
            device.hands == Hands::Keys ? ReleaseKey(button) : PadButton(uint16_t(button));
        };
        ReachTitle();
        press(device.down);
        ASSERT_EQ(KeyFocus(), On(TitleScreen::Get(), "new-game"));
        press(device.confirm);
        ASSERT_EQ(game->phase, GamePhase::STAGE_INTRO);
        EnterPlay(0);
        ASSERT_FALSE(HasFatalFailure());

        RoutePilot pilot(host, window, ReadRoutes()[0], device.hands);
        for (int ticks = 0; ticks < 60 * 60 && game->phase == GamePhase::PLAYING; ++ticks) {
            pilot.Steer(*Stage::Instance, *Pibo::Instance);
            RunFrames(1);
        }
        pilot.LetGo();
        ASSERT_EQ(game->phase, GamePhase::STAGE_CLEARED);

        // The clear's leftmost choice, "タイトルへ", is the first one picked.
        ASSERT_GE(RunUntil([] { return StageClearedCanvas::Get()->GetGui<Gui>("title")->visible; }, 300), 0);
        RunFrames(1);
        press(device.down);
        ASSERT_EQ(KeyFocus(), StageClearedCanvas::Get()->GetGui<Gui>("title"));
        press(device.confirm);
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::TITLE && Engine().inputAllowed; }, 600),
                  0);
        EXPECT_EQ(game->saveData.stage, 1);

        for (int presses = 0; presses < 8 && KeyFocus() != On(TitleScreen::Get(), "quit"); ++presses) {
            press(device.down);
        }
        ASSERT_EQ(KeyFocus(), On(TitleScreen::Get(), "quit"));
        press(device.confirm);
        bool quitPosted = false;
        for (int frames = 0; frames < 600 && !quitPosted; ++frames) {
            HostEvent event;
            while (host.PollEvent(event)) {
                quitPosted = quitPosted || event.type == HostEventType::Quit;
            }
            window.Frame();
        }
        EXPECT_TRUE(quitPosted) << "the closing iris ends the program";
        EXPECT_FALSE(host.cursorShown) << "no pointer while the keys or the pad drive";
        StartAgain();
    }
}

} // namespace
