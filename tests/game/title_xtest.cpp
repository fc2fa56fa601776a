// The real program's title at 1920 × 1080 under Xvfb, driven with xdotool and judged from screenshots:
// the entries, the pointer arrow, the settings and the stage list sliding in and out, and the quit.
#include "support/RealGameDriver.h"

namespace {

using namespace realgame;

// A title entry: centred at 19 % of 1920, rows at 64 % to 88 % of 1080, 42 pixels high.
Region Entry(float percentY, int halfWidth = 140) {
    return Around(365, static_cast<int>(1080.0f * percentY / 100.0f), halfWidth, 18);
}

// The leftmost column of the region holding a white pixel; the region's right edge when none does.
int FirstWhiteColumn(const Image& shot, const Region& region) {
    for (int x = region.left; x < region.right; ++x) {
        if (HoveredText(shot, {x, region.top, x + 1, region.bottom}) > 0) {
            return x;
        }
    }
    return region.right;
}

using TitleXTest = RealGameTest;

TEST_F(TitleXTest, MenuArrowSettingsStageListAndQuit) {
    const Region newGame = Entry(64), proceed = Entry(70, 80), select = Entry(76), settings = Entry(82, 60),
                 quit = Entry(88, 100);
    // The iris opens on the title.
    const Image title = ShotWhen("title", [&](const Image& shot) { return IdleText(shot, quit) > 150; });
    ASSERT_EQ(title.width, 1920u) << game->ErrorOutput();
    for (const Region& entry : {newGame, select, settings, quit}) {
        EXPECT_GT(IdleText(title, entry), 150) << "entry at y " << entry.top;
    }
    EXPECT_GT(DarkText(title, proceed), 80) << "続ける is dark on a new player's save";
    EXPECT_LT(IdleText(title, proceed), 20);

    // Hovering: the entry turns white and the arrow wobbles to its left, 25 to 75 pixels before the
    // text's first white column.
    Xdotool("mousemove 365 691");
    const Image hovered =
        ShotWhen("title-hovered", [&](const Image& shot) { return HoveredText(shot, newGame) > 150; });
    EXPECT_GT(HoveredText(hovered, newGame), 150);
    const int textLeft = FirstWhiteColumn(hovered, newGame);
    const Region arrowPlace = {textLeft - 75, newGame.top, textLeft - 25, newGame.bottom};
    EXPECT_GT(ChangedPixels(title, hovered, arrowPlace), 30) << "the pointer arrow beside the entry";

    // "設定" opens the settings over the title; "戻る" closes them.
    const Region level2 = {1619, 96, 1850, 142}, back = {1235, 916, 1350, 964};
    const Image opened = ClickAt(
        365, 886, [&](const Image& shot) { return HoveredText(shot, settings) > 80; },
        [&](const Image& shot) { return WhiteText(shot, level2) > 150 && IdleText(shot, quit) < 20; },
        "settings-from-title");
    EXPECT_GT(WhiteText(opened, level2), 150) << "レベル2";
    EXPECT_LT(IdleText(opened, quit), 20) << "the title menu hidden";
    const Image closed = ClickAt(
        1290, 940, [&](const Image& shot) { return HoveredText(shot, back) > 80; },
        [&](const Image& shot) { return IdleText(shot, quit) > 150; }, "title-after-settings");
    EXPECT_GT(IdleText(closed, quit), 150);

    // "ステージ選択": the menu slides out, the stage list in ("ステージ1" at 12 %, 35 %, the only bright
    // one).
    const Region stage1 = Around(230, 378, 100, 18), stage2 = Around(230, 443, 100, 18);
    const Image list = ClickAt(
        365, 821, [&](const Image& shot) { return HoveredText(shot, select) > 150; },
        [&](const Image& shot) { return IdleText(shot, stage1) > 150; }, "stage-list");
    EXPECT_GT(IdleText(list, stage1), 150);
    EXPECT_GT(DarkText(list, stage2), 80) << "stage 2 is not reached yet";
    EXPECT_LT(IdleText(list, quit), 20) << "the title menu has left";

    // "戻る" in the same place brings the title back.
    Xdotool("mousemove 1700 300");
    const Image again = ClickAt(
        365, 821, [&](const Image& shot) { return HoveredText(shot, select) > 80; },
        [&](const Image& shot) { return IdleText(shot, quit) > 150; }, "title-again");
    EXPECT_GT(IdleText(again, quit), 150);
    EXPECT_LT(IdleText(again, stage1), 20);

    // "終了する": the iris closes and the program ends, writing the save file.
    Xdotool("mousemove 365 950");
    ShotWhen("title-quit", [&](const Image& shot) { return HoveredText(shot, quit) > 150; });
    Xdotool("click 1");
    const std::optional<int> exitCode = game->WaitForExit(180s);
    ASSERT_TRUE(exitCode.has_value()) << "still running after the quit";
    EXPECT_EQ(*exitCode, 0) << game->ErrorOutput();
    ASSERT_TRUE(std::filesystem::exists(kSaveFile));
    const std::string save = ReadTextFile(kSaveFile);
    ASSERT_EQ(save.size(), 6u);
    EXPECT_EQ(save[0], 0) << "stage";
    EXPECT_EQ(save[5], 80) << "the volume it started with";
}

} // namespace
