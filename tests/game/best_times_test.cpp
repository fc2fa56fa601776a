// Personal bests through the real game mode: stage 1 cleared, retried slower and then faster from the
// clear screen, with the best time, the badge and its sound, the records file, the ghost of the best
// run, the stage list's times and the settings' ghost row.
#include "game/support/GameFlowTest.h"

#include "platform/ShiftJis.h"
#include "stage/GhostBall.h"
#include "stage/support/RoutePilot.h"
#include "storage/Records.h"
#include "ui/BestTimeText.h"
#include "ui/Canvas_Settings.h"
#include "ui/Gui_RadioButton.h"
#include "ui/PauseMenu.h"
#include "ui/StageClearedCanvas.h"
#include "ui/StageSelectScreen.h"
#include "ui/TitleScreen.h"
#include "world/Pibo.h"

#include <fstream>

namespace {

constexpr int kStageTicks = 60 * 60;

class BestTimes : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // The records grow every frame: forget them, but count the badge's sound first.
        host.onPresent = [this] {
            newRecordSounds += PlayedEffect(Sound::kNewRecordEffect);
            ForgetRecords();
        };
        window.beforeTick = [this] { playTicks += game->phase == GamePhase::PLAYING; };
    }

    // Waits `idleTicks` ticks of play, then steers along stage 1's route to the goal; the ticks of
    // play it took, or -1.
    int PlayStageOne(int idleTicks) {
        playTicks = 0;
        for (int tick = 0; tick < idleTicks; ++tick) {
            RunFrames(1);
        }
        RoutePilot pilot(host, window, ReadRoutes()[0]);
        while (playTicks <= kStageTicks) {
            pilot.Steer(*Stage::Instance, *Pibo::Instance);
            RunFrames(1);
            if (game->phase == GamePhase::STAGE_CLEARED) {
                pilot.LetGo();
                return int(playTicks);
            }
        }
        pilot.LetGo();
        return -1;
    }
    StageClearedCanvas* ClearBoard() {
        EXPECT_GE(RunUntil([] { return Shown<StageClearedCanvas>() != nullptr; }, 200), 0);
        return Shown<StageClearedCanvas>();
    }
    void Retry() {
        Click(*ClearBoard()->GetGui<Gui>("retry"));
        EnterPlay(0);
    }
    static std::string BestText(StageClearedCanvas& board) {
        return Utf8FromSjis(board.GetGui<FontGui>("text-best")->text);
    }
    static bool BadgeShown(StageClearedCanvas& board) { return board.GetGui<Gui>("new-record")->visible; }
    Records RecordsFile() const { return LoadRecords(folder / "records.PIBO"); }

    uint64_t playTicks = 0;
    int newRecordSounds = 0;
};

TEST_F(BestTimes, FirstClearSetsTheBestSlowerKeepsItFasterReplacesIt) {
    ReachPlay();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game->ghost, nullptr) << "no best yet, no ghost";

    const int first = PlayStageOne(40);
    ASSERT_GT(first, 0);
    ASSERT_EQ(game->records.best[0].ticks.size(), size_t(first)) << "counted in ticks of play";
    EXPECT_EQ(RecordsFile(), game->records) << "written at once";
    StageClearedCanvas* board = ClearBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(BestText(*board), fmt::format("ベスト: {:.2f}秒", first / 60.0));
    EXPECT_TRUE(BadgeShown(*board));
    EXPECT_EQ(newRecordSounds, 1);
    EXPECT_NE(Utf8FromSjis(board->GetGui<FontGui>("text-clear-time")->text).find("クリアタイム:"),
              std::string::npos)
        << "the whole-second clear time stays";

    Retry();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(game->ghost, nullptr) << "the best run rolls along the retry";
    const int slower = PlayStageOne(100);
    ASSERT_GT(slower, first);
    EXPECT_EQ(game->records.best[0].ticks.size(), size_t(first)) << "a slower clear keeps the best";
    EXPECT_TRUE(game->ghost->Finished()) << "the ghost got there first";
    board = ClearBoard();
    EXPECT_EQ(BestText(*board), fmt::format("ベスト: {:.2f}秒", first / 60.0));
    EXPECT_FALSE(BadgeShown(*board));
    EXPECT_EQ(newRecordSounds, 1) << "no sound without a record";

    Retry();
    ASSERT_FALSE(HasFatalFailure());
    const int faster = PlayStageOne(0);
    ASSERT_GT(faster, 0);
    ASSERT_LT(faster, first);
    EXPECT_EQ(game->records.best[0].ticks.size(), size_t(faster)) << "a faster clear replaces it";
    EXPECT_EQ(game->records.best[0], game->run.Run());
    EXPECT_EQ(RecordsFile(), game->records);
    board = ClearBoard();
    EXPECT_EQ(BestText(*board), fmt::format("ベスト: {:.2f}秒", faster / 60.0));
    EXPECT_TRUE(BadgeShown(*board));
    EXPECT_EQ(newRecordSounds, 2);
}

// The stage list shows a time beside each stage with a best, and nothing beside the others.
TEST_F(BestTimes, StageListShowsEachClearedStagesBest) {
    ReachTitle();
    ASSERT_FALSE(HasFatalFailure());
    game->records.best[2].ticks.assign(754, BoardTilt{});
    RunFrames(1);
    for (uint8_t stage = 0; stage < kLevelCount; ++stage) {
        const auto* text =
            StageSelectScreen::Get()->GetGui<BestTimeText>("best-" + std::to_string(stage + 1));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->color.w, stage == 2 ? 1.0f : 0.0f) << "stage " << int(stage);
        if (stage == 2) {
            EXPECT_EQ(Utf8FromSjis(text->text), "12.57秒");
        }
    }
}

// "ゴースト" "なし" hides the ghost at once (it rolls on unseen) and is kept in the records file, not
// the save.
// Every way into a stage that has a best starts its ghost with the countdown, and it rolls along with
// play: a retry, a new game, the stage list, "続ける" and the next stage.
TEST_F(BestTimes, TheGhostRollsAfterEveryWayIntoAStage) {
    ReachPlay();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(PlayStageOne(0), 0);
    const RecordedRun best = game->records.best[0];
    // Stage 2 gets stage 1's run as its best, enough to see its ghost start and roll.
    const auto secondStageBest = [this, &best] { game->records.best[1] = best; };
    const auto expectRolling = [this](const char* way, bool onItsOwnStage) {
        SCOPED_TRACE(way);
        ASSERT_NE(game->ghost, nullptr);
        const Vector3 start = game->ghost->DrawnWorld().Translation();
        RunFrames(60);
        EXPECT_GE(game->ghost->TicksPlayed(), 55u);
        if (onItsOwnStage) {
            EXPECT_TRUE(game->ghost->Shown());
            EXPECT_GT(Length(game->ghost->DrawnWorld().Translation() - start), 0.5f);
        }
    };

    Retry();
    ASSERT_FALSE(HasFatalFailure());
    expectRolling("retry", true);

    StartAgain();
    ReachTitle();
    ASSERT_FALSE(HasFatalFailure());
    Click(*TitleScreen::Get()->GetGui<Gui>("new-game"));
    EnterPlay(0);
    ASSERT_FALSE(HasFatalFailure());
    expectRolling("new game", true);

    StartAgain();
    ReachTitle();
    ASSERT_FALSE(HasFatalFailure());
    Click(*TitleScreen::Get()->GetGui<Gui>("select"));
    RunFrames(20);
    Click(*StageSelectScreen::Get()->GetGui<Gui>("1"));
    EnterPlay(0);
    ASSERT_FALSE(HasFatalFailure());
    expectRolling("stage list", true);

    ASSERT_GT(PlayStageOne(0), 0);
    secondStageBest();
    Click(*ClearBoard()->GetGui<Gui>("next"));
    EnterPlay(1);
    ASSERT_FALSE(HasFatalFailure());
    expectRolling("next stage", false);

    StartAgain();
    const unsigned char save[6] = {1, 0, 1, 2, 0, 80}; // stage 2 to continue from
    std::ofstream(folder / "save.PIBO", std::ios::binary).write(reinterpret_cast<const char*>(save), 6);
    ReachTitle();
    ASSERT_FALSE(HasFatalFailure());
    secondStageBest();
    Click(*TitleScreen::Get()->GetGui<Gui>("continue"));
    EnterPlay(1);
    ASSERT_FALSE(HasFatalFailure());
    expectRolling("continue", false);
}

TEST_F(BestTimes, GhostSettingHidesTheGhostAndLivesInTheRecordsFile) {
    ReachPlay();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(PlayStageOne(0), 0);
    Retry();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(game->ghost, nullptr);
    EXPECT_TRUE(game->ghost->Shown());

    ReleaseKey(vk::Escape);
    Click(*PauseMenu::Get()->GetGui<Gui>("settings"));
    ASSERT_EQ(game->phase, GamePhase::PAUSE_SETTINGS);
    Canvas_Settings* settings = Canvas_Settings::Get();
    EXPECT_TRUE(settings->ChoiceButton("ghost", "on")->selected);
    Click(*settings->ChoiceButton("ghost", "off"));
    EXPECT_FALSE(game->records.ghost);
    EXPECT_TRUE(settings->ChoiceButton("assist-level", "0")->selected)
        << "the assist row keeps its own choice";
    EXPECT_FALSE(game->ghost->Shown());
    Click(*settings->GetGui<Gui>("text-Back"));
    EXPECT_FALSE(RecordsFile().ghost);
    EXPECT_EQ(ReadBytes(folder / "save.PIBO").size(), sizeof(SaveData)) << "the save stays as it is";

    // The next game starts with the ghost off.
    StartAgain();
    ReachTitle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(game->records.ghost);
    EXPECT_EQ(game->records.best[0].ticks.size(), RecordsFile().best[0].ticks.size());
    EXPECT_FALSE(game->records.best[0].ticks.empty());
}

} // namespace
