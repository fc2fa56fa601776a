// The real program played under Xvfb with real X input only: a new game, a drag that tilts the board,
// the pause menu, the settings changed and closed, play resumed, then back to the title and quit;
// the save file must hold the new preferences.
#include "support/RealGameDriver.h"

namespace {

using namespace realgame;

// The pause menu's entries at 40 %, 50 % and 60 % of the height.
const Region kResume = Around(960, 432, 200, 24);
const Region kPauseSettings = Around(960, 540, 70, 24);
const Region kSaveAndQuit = Around(960, 648, 380, 24);
// The settings: "レベル2" beside its radio button, "〉" and "戻る".
const Region kLevel2Text = {1619, 96, 1850, 142};
const Region kLevel2Dot = Around(1536, 119, 8, 8);
const Region kVolumeUp = Around(1632, 359, 30, 44);
const Region kSettingsBack = {1235, 916, 1350, 964};
// Where the board lies in the play camera's view.
const Region kBoard = {760, 340, 1160, 760};

bool PauseMenuShown(const Image& shot) {
    return IdleText(shot, kResume) > 150 && IdleText(shot, kSaveAndQuit) > 150;
}

using WalkXTest = RealGameTest;

TEST_F(WalkXTest, NewGameTiltPauseSettingsResumeBackToTitleAndQuit) {
    StartNewGame("walk");
    Xdotool("mousemove 1700 300");

    // Escape pauses once play has begun.
    WaitForPlay("walk");
    Xdotool("key Escape");
    const Image paused = ShotWhen("walk-pause", PauseMenuShown);
    ASSERT_TRUE(PauseMenuShown(paused)) << game->ErrorOutput();
    EXPECT_GT(IdleText(paused, kPauseSettings), 60);

    // Settings from the pause menu: the volume up twice and assist level 2.
    const Image settings = ClickAt(
        960, 540, [](const Image& shot) { return HoveredText(shot, kPauseSettings) > 80; },
        [](const Image& shot) { return WhiteText(shot, kLevel2Text) > 150 && !PauseMenuShown(shot); },
        "walk-settings");
    ASSERT_GT(WhiteText(settings, kLevel2Text), 150) << game->ErrorOutput();
    for (int i = 0; i < 2; ++i) {
        // The gauge's ninth, then tenth segment lights up: 90, then 100.
        const Region segment = Around(1459 + 77 * i, 359, 16, 6);
        ASSERT_LT(WhiteText(ShotWhen("walk-volume-before", [](const Image&) { return true; }), segment), 20);
        Xdotool("mousemove 1632 359");
        ShotWhen("walk-volume-hover", [](const Image& shot) { return HoveredText(shot, kVolumeUp) > 40; });
        Xdotool("click 1");
        // Out of the button only once the game shows the step, so the click counts once.
        const Image stepped =
            ShotWhen("walk-volume-step", [&](const Image& shot) { return WhiteText(shot, segment) > 100; });
        ASSERT_GT(WhiteText(stepped, segment), 100) << "volume step " << i + 1;
        Xdotool("mousemove 1700 150");
        ShotWhen("walk-volume-idle", [](const Image& shot) { return HoveredText(shot, kVolumeUp) < 10; });
    }
    // The radio button's dot turns up in its middle once it is chosen.
    const auto chosenLevel2 = [](const Image& shot) { return WhiteText(shot, kLevel2Dot) > 100; };
    Xdotool("mousemove 1536 119");
    Image chosen;
    for (int attempt = 0; attempt < 5 && !chosenLevel2(chosen); ++attempt) {
        Xdotool("click 1");
        chosen = ShotWhen("walk-assist-2", chosenLevel2, 15s);
    }
    EXPECT_TRUE(chosenLevel2(chosen)) << "the radio button of level 2 chosen";

    // "戻る" returns to the pause menu, "ゲームに戻る" to play.
    ClickAt(
        1290, 940, [](const Image& shot) { return HoveredText(shot, kSettingsBack) > 80; }, PauseMenuShown,
        "walk-pause-again");
    const Image playing = ClickAt(
        960, 432, [](const Image& shot) { return HoveredText(shot, kResume) > 150; },
        [](const Image& shot) { return HoveredText(shot, kResume) < 20 && IdleText(shot, kResume) < 20; },
        "walk-playing");
    EXPECT_FALSE(PauseMenuShown(playing));

    // A drag to the right tilts the board.
    Xdotool("mousemove 860 820 mousedown 1");
    for (int x = 960; x <= 1260; x += 100) {
        std::this_thread::sleep_for(200ms);
        Xdotool(fmt::format("mousemove {} 820", x));
    }
    const Image tilted = ShotWhen(
        "walk-tilted", [&](const Image& shot) { return ChangedPixels(playing, shot, kBoard) > 20000; });
    Xdotool("mouseup 1");
    EXPECT_GT(ChangedPixels(playing, tilted, kBoard), 20000) << "the board turned under the drag";

    // Paused again: "セーブしてタイトルに戻る" closes the stage and opens the title.
    Xdotool("mousemove 1700 300");
    Xdotool("key Escape");
    const Image pausedAgain = ShotWhen("walk-pause-last", PauseMenuShown);
    ASSERT_TRUE(PauseMenuShown(pausedAgain));
    const Image title = ClickAt(
        960, 648, [](const Image& shot) { return HoveredText(shot, kSaveAndQuit) > 150; },
        [](const Image& shot) { return IdleText(shot, kQuitEntry) > 150; }, "walk-title-again");
    ASSERT_GT(IdleText(title, kQuitEntry), 150);

    Xdotool("mousemove 365 950");
    ShotWhen("walk-quit", [](const Image& shot) { return HoveredText(shot, kQuitEntry) > 150; });
    Xdotool("click 1");
    const std::optional<int> exitCode = game->WaitForExit(180s);
    ASSERT_TRUE(exitCode.has_value()) << "still running after the quit";
    EXPECT_EQ(*exitCode, 0) << game->ErrorOutput();
    const std::string save = ReadTextFile(kSaveFile);
    ASSERT_EQ(save.size(), 6u);
    EXPECT_EQ(save[0], 0) << "stage 1 is still the one to play";
    EXPECT_EQ(save[1], 0) << "not all cleared";
    EXPECT_EQ(save[4], 2) << "assist level";
    EXPECT_EQ(static_cast<uint8_t>(save[5]), 100) << "80 raised twice by 10";
}

} // namespace
