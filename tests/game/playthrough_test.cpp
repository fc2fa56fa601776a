// A whole game as a player plays it, in one process: a fresh save, "新しいゲーム" clicked on the
// title, every stage cleared with the mouse alone (the stage tests' route pilot holding the left
// button and moving the cursor), the next-stage hotspot clicked after each clear, the
// congratulation, back to the title and "終了する"; then the save file the exit wrote.
#include "game/support/GameFlowTest.h"

#include "engine/ExitSave.h"
#include "engine/RunGame.h"
#include "stage/Stage.h"
#include "stage/support/RoutePilot.h"
#include "storage/VC_Obj.h"
#include "ui/Canvas_Settings.h"
#include "ui/Congratulation.h"
#include "ui/PauseMenu.h"
#include "ui/StageClearedCanvas.h"
#include "ui/TitleScreen.h"
#include "world/Pibo.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kStageFrames = 60 * kFramesPerSecond;

class Playthrough : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // The program's loop fits the viewport to the client area when it takes over for the quit.
        host.clientSize = {1920, 1080};
        ForgetRecordsEveryFrame();
    }

    // Frames of play until the goal; -1 when the countdown ran out first.
    int Play(const std::vector<Waypoint>& route) {
        RoutePilot pilot(host, window, route);
        for (int frames = 1; frames <= kStageFrames + 60; ++frames) {
            pilot.Steer(*Stage::Instance, *Pibo::Instance);
            RunFrames(1);
            if (game->phase == GamePhase::STAGE_CLEARED) {
                pilot.LetGo();
                return frames;
            }
            if (game->phase != GamePhase::PLAYING) {
                break;
            }
        }
        pilot.LetGo();
        return -1;
    }

    // Escape, "設定", the volume one step down, "戻る", "ゲームに戻る".
    void TurnTheVolumeDownFromThePauseMenu() {
        ReleaseKey(vk::Escape);
        ASSERT_EQ(game->phase, GamePhase::PAUSED);
        Click(*PauseMenu::Get()->GetGui<Gui>("settings"));
        ASSERT_EQ(game->phase, GamePhase::PAUSE_SETTINGS);
        Click(*Canvas_Settings::Get()->GetGui<Gui>("volume-down-btn"));
        EXPECT_EQ(game->saveData.volume, 70);
        Click(*Canvas_Settings::Get()->GetGui<Gui>("text-Back"));
        ASSERT_EQ(game->phase, GamePhase::PAUSED);
        Click(*PauseMenu::Get()->GetGui<Gui>("resume"));
        ASSERT_EQ(game->phase, GamePhase::PLAYING);
    }
};

TEST_F(Playthrough, NewGameToQuitWithTheMouseAlone) {
    const std::vector<std::vector<Waypoint>> routes = ReadRoutes();
    ReachTitle();
    ASSERT_FALSE(HasFatalFailure());
    Click(*TitleScreen::Get()->GetGui<Gui>("new-game"));

    for (uint32_t level = 0; level < Stage::kLevelCount; ++level) {
        SCOPED_TRACE(testing::Message() << "stage " << level);
        ASSERT_FALSE(routes[level].empty()) << "no route";
        ASSERT_EQ(game->saveData.stage, level);
        ASSERT_EQ(game->phase, GamePhase::STAGE_INTRO);
        EnterPlay(level);
        ASSERT_FALSE(HasFatalFailure());
        if (level == 0) {
            TurnTheVolumeDownFromThePauseMenu();
            ASSERT_FALSE(HasFatalFailure());
        }
        const int frames = Play(routes[level]);
        ASSERT_GT(frames, 0) << "not cleared; phase " << static_cast<int>(game->phase);
        std::printf("stage %u cleared in %.2f s\n", level, float(frames) / kFramesPerSecond);
        if (level + 1 == Stage::kLevelCount) {
            break;
        }
        ASSERT_GE(RunUntil([] { return Shown<StageClearedCanvas>() != nullptr; }, 200), 0);
        Click(*Shown<StageClearedCanvas>()->GetGui<Gui>("next"));
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::STAGE_INTRO; }, 400), 0)
            << "the next-stage hotspot did not take the click";
    }

    ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::CONGRATULATION; }, 200), 0);
    EXPECT_EQ(game->saveData.allCleared, 1);
    EXPECT_EQ(game->saveData.stage, 7);
    ASSERT_NE(Shown<Congratulation>(), nullptr);
    Click(*Shown<Congratulation>()->GetGui<Gui>("text"));
    ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::TITLE; }, 200), 0);
    ASSERT_GE(RunUntil([] { return inputAllowed; }, 400), 0);
    RunFrames(1);
    EXPECT_EQ(game->saveData.stage, 7) << "after the congratulation the title keeps the last stage";

    Click(*TitleScreen::Get()->GetGui<Gui>("quit"));
    // The rest runs in the program's own loop and exit path, with the game mode already running.
    uint32_t presents = 0;
    host.onPresent = [&] {
        ForgetRecords();
        if (++presents > 600) {
            host.PostQuit(); // "終了する" never ended the game: end the test
        }
    };
    AddExitSave([] { WriteAllContainers(); });
    EXPECT_EQ(RunGame(host, window, nullptr, [] {}), 0);
    EXPECT_LT(presents, 600u) << "the closing fade quit the game";
    EXPECT_EQ(Game::Instance, nullptr);
    EXPECT_EQ(ReadBytes(folder / "save.PIBO"), (std::vector<unsigned char>{7, 1, 0, 0, 0, 70}));
}

} // namespace
