/*
 * Draws whole screens with the real renderer and checks the picture at chosen points and boxes.
 * Each test brings a screen into the state it needs, calling ticks or updates itself where they
 * matter, since no frame loop runs here. Shoot then clears to grey, draws the layers and saves a
 * PNG, and the helpers read the same picture back. A new Shoot replaces the picture, so each set
 * of checks has to come before the next one.
 */
#include "engine/EngineState.h"
#include "engine/GameObject.h"
#include "engine/Window.h"
#include "game/Game.h"
#include "render/HLSL.h"
#include "render/support/Fixtures.h"
#include "render/support/GlScene.h"
#include "support/Effects.h"
#include "support/HostWindow.h"
#include "ui/Canvas_ControlGuide.h"
#include "ui/Canvas_InfoBoard.h"
#include "ui/Canvas_Settings.h"
#include "ui/Canvas_Timer.h"
#include "ui/Congratulation.h"
#include "ui/CutInAnimationCanvas.h"
#include "ui/DayNightCycleSkyBoxController.h"
#include "ui/GlyphCache.h"
#include "ui/GuiLayers.h"
#include "ui/GuideText.h"
#include "ui/HorizonMeter.h"
#include "ui/LevelBoard.h"
#include "ui/PauseMenu.h"
#include "ui/StageClearedCanvas.h"
#include "ui/TimesUpCanvas.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr uint32_t kWidth = 960;
constexpr uint32_t kHeight = 540;
// The top byte is alpha, which Changed leaves out of its comparison.
constexpr uint32_t kGrey = 0xFF606060u; // the view behind the screens
constexpr uint32_t kGreyLevel = 0x60;

// Each screen drawn by the real device over a grey view at half the design size; the pictures go
// to build/<preset>/screens/ for a look.
class ScreensOnDisplay : public ::testing::Test, protected WindowInUse {
protected:
    void SetUp() override {
        scene = std::make_unique<GlScene>(kWidth, kHeight);
        // If the scene can't be made, the steps below, such as loading the effects, are skipped.
        ASSERT_TRUE(scene->Ready()) << scene->Error();
        window.width = kWidth;
        window.height = kHeight;
        game = new Game();
        LoadEffect("GUI-DEFAULT");
        LoadEffect("GUI-PANEL");
    }
    void TearDown() override {
        // The engine's state goes first, while the scene it was drawing with still exists.
        ResetEngineState();
        scene.reset();
    }
    void Shoot(const std::string& name) {
        scene->Clear(kGrey);
        DrawGuiLayers();
        const std::filesystem::path folder =
            std::filesystem::path(PIBO_RUNTIME_DIR).parent_path() / "screens";
        std::filesystem::create_directories(folder);
        WritePng((folder / ("ui-" + name + ".png")).string(), scene->Picture());
    }
    // Pixel at percent of the picture.
    uint32_t At(float percentX, float percentY) const {
        // Rounds down to a whole pixel: 53.5 % across is 513.6 and reads column 513. Keep both
        // values below 100, since 100 % would be column 960, one past the last.
        return scene->Pixel(uint32_t(percentX * kWidth / 100), uint32_t(percentY * kHeight / 100));
    }
    // How many pixels of a box (percent) differ from the grey view.
    int Changed(float left, float top, float right, float bottom) const {
        int changed = 0;
        // Looks at every second pixel of every second row, so the result is about a quarter of the
        // changed pixels, and thresholds have to be set against that. The box 40 to 60 by 37 to 43
        // gives 96 × 17 = 1632 samples.
        for (uint32_t y = uint32_t(top * kHeight / 100); y < uint32_t(bottom * kHeight / 100); y += 2) {
            for (uint32_t x = uint32_t(left * kWidth / 100); x < uint32_t(right * kWidth / 100); x += 2) {
                changed += (scene->Pixel(x, y) & 0xFFFFFFu) != (kGrey & 0xFFFFFFu);
            }
        }
        return changed;
    }

    std::unique_ptr<GlScene> scene;
    Game* game = nullptr;
};

TEST_F(ScreensOnDisplay, PauseMenuDimsTheViewAndShowsItsEntries) {
    PauseMenu::Get(true);
    Shoot("pause-menu");
    // The point lies clear of the entries, so only the dimming counts: half of 0x60, which is 96,
    // leaves 48.
    EXPECT_NEAR(Green(At(5, 5)), kGreyLevel / 2, 2) << "half-transparent black over the view";
    EXPECT_GT(Changed(40, 37, 60, 43), 50) << "ゲームに戻る";
    EXPECT_GT(Changed(40, 57, 60, 63), 50) << "セーブしてタイトルに戻る";
}

TEST_F(ScreensOnDisplay, SettingsLightTheGaugeUpToTheVolume) {
    game->saveData.volume = 70;
    game->saveData.assistLevel = 1;
    Canvas_Settings* settings = Canvas_Settings::Get();
    // Ticked by hand so that the picture shows the save data set above.
    settings->EventTick(0);
    Shoot("settings");
    // The volume's segments sit at 44 + 4k % across, 33.2 % down; 0 to 6 lit, 7 to 9 at half strength
    // over the dimmed view.
    EXPECT_GE(Green(At(44 + 4 * 6, 33.2f)), 250u);
    const uint32_t dim = Green(At(44 + 4 * 7, 33.2f));
    // Over a view dimmed to 48, white at 128/255 comes out near 152, between these limits.
    EXPECT_GT(dim, 120u);
    EXPECT_LT(dim, 180u);
    EXPECT_GE(Green(At(60, 11)), 250u) << "the selected radio button's dot";
    EXPECT_LT(Green(At(40, 11)), 100u) << "an empty ring's middle";
    EXPECT_GT(Changed(46, 8, 50, 14), 20) << "なし";
    EXPECT_GT(Changed(61.5f, 86, 63.5f, 88), 5) << "the back arrow";
}

TEST_F(ScreensOnDisplay, HudBoardsSitInTheirPlaces) {
    Canvas_ControlGuide::Get(true);
    Canvas_InfoBoard* board = Canvas_InfoBoard::Get(true);
    for (int i = 0; i < 20; ++i) {
        board->Update();
    }
    // With 4.5 s left the clock shows 5, so it rounds up.
    static_cast<Canvas_Timer*>(board->GetCanvas("timer"))->ShowTime(4.5f);
    LevelBoard* level = LevelBoard::Get();
    level->closing = false;
    for (int i = 0; i < 12; ++i) {
        level->Update();
    }
    Shoot("hud");
    EXPECT_LT(Green(At(53.5f, 4)), kGreyLevel) << "the clock's dark panel";
    // The seconds in red: some pixel of "5" is pure red.
    bool red = false;
    // The digit's exact place isn't assumed. The scan covers the whole area in steps of about two
    // pixels and stops at the first hit.
    for (float x = 48; x < 58 && !red; x += 0.2f) {
        for (float y = 5; y < 11 && !red; y += 0.4f) {
            const uint32_t p = At(x, y);
            red = Red(p) > 200 && Green(p) < 40 && Blue(p) < 40;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_GT(Changed(45, 3, 47, 13), 30) << "clock face";
    EXPECT_GT(Changed(29, 93, 31, 99), 10) << "left-button icon";
    EXPECT_GT(Changed(45, 40, 55, 60), 200) << "level board";
    // Zero and not a small number: a hidden widget must leave no trace, and nothing else may reach
    // into this box.
    EXPECT_EQ(Changed(79, 5, 81, 11), 0) << "the hidden coin";
}

TEST_F(ScreensOnDisplay, AssistMeterRingAtTheLowerLeft) {
    game->saveData.assistLevel = 1;
    game->phase = GamePhase::STAGE_INTRO;
    HorizonMeter* meter = HorizonMeter::Get();
    meter->EventTick(0);
    Shoot("assist-meter");
    // Both offsets are taken from the width, which puts the centre at 96 across and 540 − 115.2 =
    // 424.8 down.
    const float cx = 0.1f * kWidth, cy = kHeight - 0.12f * kWidth;
    // The ring spans 120 to 128 design pixels: 60 to 64 here.
    const uint32_t ring = scene->Pixel(uint32_t(cx + 62), uint32_t(cy));
    // The ring sample at 62 lies in the middle of the band from 60 to 64; 40 is well inside the
    // ring and serves as the background for the comparisons.
    const uint32_t inside = scene->Pixel(uint32_t(cx + 40), uint32_t(cy));
    EXPECT_GT(Green(ring), Green(inside) + 40);
    EXPECT_GT(Green(scene->Pixel(uint32_t(cx), uint32_t(cy))), Green(inside)) << "centre mark";
    EXPECT_GT(Changed(0, 90, 20, 99), 50) << "アシストモード: 1";
}

TEST_F(ScreensOnDisplay, ResultScreensShowTheirPictures) {
    StageClearedCanvas* cleared = StageClearedCanvas::Get(true);
    cleared->SetClearTime(12.3f);
    Shoot("stage-cleared");
    EXPECT_GT(Changed(30, 30, 70, 70), 1000);
    EXPECT_GT(Changed(42, 49, 58, 53), 50) << "クリアタイム:47秒";
    // Hidden before the next screen is drawn; otherwise it would be in the following picture and
    // could satisfy its checks.
    cleared->Hide();

    TimesUpCanvas::Get();
    Shoot("times-up");
    EXPECT_GT(Changed(0, 0, 100, 100), 5000);
    EXPECT_GT(Changed(45, 47, 55, 53), 30) << "リトライ";
    TimesUpCanvas::Get()->Hide();

    Congratulation::Get();
    Shoot("congratulation");
    EXPECT_GT(Changed(30, 20, 70, 70), 1000);
}

TEST_F(ScreensOnDisplay, CutInBarsCarryTheirColours) {
    CutInAnimationCanvas* cut = CutInAnimationCanvas::New();
    // Runs the queued build steps to the end here, in place of one per frame.
    while (!GetTaskQueue().empty()) {
        DrainTasks();
    }
    // Updates 0 to 40: the last bar arrives in update 40 and the logo appears in 41, so this
    // picture shows the bars before the big logo.
    for (int i = 0; i < 41; ++i) {
        cut->Update();
    }
    Shoot("cut-in-bars");
    // Bar 2 (yellow) in the middle row, right of the logo strip.
    const uint32_t yellow = At(80, 50);
    EXPECT_GT(Red(yellow), 200u);
    EXPECT_GT(Green(yellow), 150u);
    EXPECT_LT(Blue(yellow), 60u);
    const uint32_t blue = At(80, 90);
    EXPECT_GT(Blue(blue), Red(blue) + 40);
    // Takes the animation past update 41, so that the big logo is in the second picture.
    for (int i = 0; i < 30; ++i) {
        cut->Update();
    }
    Shoot("cut-in-logo");
    EXPECT_GT(Changed(40, 35, 60, 65), 500) << "the big logo";
}

TEST_F(ScreensOnDisplay, DayNightBarAndGuidePicture) {
    DayNightCycleSkyBoxController* bar = DayNightCycleSkyBoxController::Get();
    bar->MoveToNotch(3);
    bar->HighlightByMode(1);
    GuideText* guide = GuideText::New();
    for (int i = 0; i < 31; ++i) {
        guide->Update();
    }
    Shoot("day-night-bar");
    EXPECT_GT(Changed(80, 85, 93, 89), 100) << "the track";
    // The knob moves 1.9 % per notch from 80 %, so notch 3 is at 85.7 %.
    EXPECT_GE(Green(At(80 + 3 * 1.9f, 87)), 240u) << "the knob at notch 3";
    EXPECT_GT(Changed(95, 85, 96.5f, 89), 5) << "the clock icon";
    EXPECT_GT(Changed(35, 5, 65, 17), 500) << "the goal message";
}

} // namespace
