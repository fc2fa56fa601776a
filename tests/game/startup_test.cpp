/*
 * Runs the game's start-up frame by frame and checks when its effects appear, what a missing save
 * file leads to, and when the title starts taking input. The fixture builds the game but runs no
 * frame, so a test can still put a save file in the scratch folder first. After that, the tests
 * advance frames and look at the game, its screens and the scripted host.
 */
#include "game/support/GameFlowTest.h"

#include "engine/EngineState.h"
#include "render/HLSL.h"
#include "stage/Stage.h"
#include "storage/VC.h"
#include "ui/Canvas_FadeAnimation.h"
#include "ui/DebugText.h"
#include "ui/PanelGui.h"
#include "ui/StageSelectScreen.h"
#include "ui/TextButtonArrow.h"
#include "ui/TitleScreen.h"
#include "world/Pibo.h"

#include <map>

namespace {

using StartUpTest = GameFlowTest;

// Looks only at each widget's own flag; a screen without widgets counts as shown.
bool Shows(const Canvas* screen) {
    for (const Canvas::GuiEntry& entry : screen->guis) {
        if (!entry.gui->visible) {
            return false;
        }
    }
    return true;
}

TEST_F(StartUpTest, EightStepsRunOnePerFrameBehindTheWaitCursor) {
    // Stage 2 and volume 55 differ from the defaults of 0 and 80, so the checks below can tell
    // that the file was read.
    SaveData saved{2, 0, 0, 0, 0, 55};
    {
        std::ofstream file(folder / "save.PIBO", std::ios::binary);
        file.write(reinterpret_cast<const char*>(&saved), sizeof saved);
    }
    // The first frame each step's work is seen (frame 1 only begins play).
    struct Step {
        const char* what;
        std::function<bool()> done;
        int expectedFrame;
    };
    // The conditions run after every frame, also before their objects exist, hence the null test
    // ahead of levelActors. Index 2 is the saved stage.
    const std::vector<Step> steps{
        {"wait cursor", [&] { return host.shownCursor == game->cursors[CursorKind::WAIT]; }, 2},
        {"save data", [&] { return game->saveData.stage == 2 && game->shownLevel == 2; }, 2},
        {"effects", [] { return HLSL::Find("GUI-PANEL") != nullptr && HLSL::Find("SKYBOX") != nullptr; }, 3},
        {"world and title", [] { return Pibo::Instance != nullptr && CountOf<TitleScreen>() == 1; }, 4},
        {"title background",
         [] { return Stage::Instance != nullptr && !Stage::Instance->levelActors[2].empty(); }, 5},
        {"menus and arrow",
         [] { return CountOf<StageSelectScreen>() == 1 && TextButtonArrow::Instance != nullptr; }, 6},
        {"coin event", [] { return NamedEvent::Find("pop-coin") != nullptr; }, 7},
        {"arrow cursor", [&] { return host.shownCursor == game->cursors[CursorKind::MOUSE_ARROW]; }, 9},
        {"title music", [&] { return Played(Sound::kTitleMusic); }, 9},
        {"debug text", [] { return DebugText::Instance != nullptr; }, 9},
    };
    std::map<std::string, int> firstFrame;
    for (int frame = 1; frame <= 12; ++frame) {
        RunFrames(1);
        for (const Step& step : steps) {
            // Only the first frame counts; a condition that turns false again later keeps its
            // entry.
            if (!firstFrame.contains(step.what) && step.done()) {
                firstFrame[step.what] = frame;
            }
        }
        if (frame == 1) {
            EXPECT_EQ(RequestedCursor(), CursorKind::WAIT);
            // All eight steps are still queued after frame 1, so they run in frames 2 to 9; the
            // seventh, in frame 8, has no entry in the table.
            EXPECT_EQ(GetTaskQueue().size(), 8u);
        }
    }
    for (const Step& step : steps) {
        // A step never seen reads as frame 0 here and fails.
        EXPECT_EQ(firstFrame[step.what], step.expectedFrame) << step.what;
    }
    EXPECT_EQ(game->cursors.size(), 6u);
    EXPECT_EQ(host.loadedCursors.size(), 5u) << "five cursor files and the system's wait cursor";
    EXPECT_NEAR(game->sound->Volume(), 0.55f, 1e-6f) << "the saved volume";
    EXPECT_TRUE(Shows(TitleScreen::Get()));
    EXPECT_FALSE(StageSelectScreen::Get()->guis.back().gui->visible);
    EXPECT_FALSE(TextButtonArrow::Instance->visible);
    EXPECT_FALSE(Engine().inputAllowed) << "the iris is still closed";
}

TEST_F(StartUpTest, WithoutASaveFileTheVolumeIsEightyAndTheFileIsWrittenAtExit) {
    ReachTitle();
    EXPECT_EQ(game->saveData.volume, 80);
    EXPECT_EQ(game->saveData.stage, 0);
    WriteAllContainers();
    EXPECT_EQ(ReadBytes(folder / "save.PIBO"), (std::vector<unsigned char>{0, 0, 0, 0, 0, 80}));
}

TEST_F(StartUpTest, TheIrisOpensAndOnlyThenTheTitleTakesInput) {
    // RunUntil gives -1 if input is still off after 2000 frames, which the next line catches.
    const int frames = RunUntil([] { return Engine().inputAllowed; });
    ASSERT_GT(frames, 0);
    EXPECT_GE(Canvas_FadeAnimation::Get()->Panel()->innerBorderRadius, Canvas_FadeAnimation::kOpenRadius);
    // Created in frame 4, ten still updates, then about seventy to open.
    EXPECT_NEAR(frames, 4 + 10 + 70, 2);
}

} // namespace
