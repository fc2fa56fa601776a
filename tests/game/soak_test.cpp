// A long session on the real game mode: round after round of the title, a stage chosen on the
// stage-select screen, a few seconds of play, the pause menu and "セーブしてタイトルに戻る", all through
// mouse and keyboard. Once the first rounds have made what is made once, the memory the process
// holds must stay flat. Release builds only: under the sanitizer freed memory waits in quarantine
// and the figures say nothing (the asan test preset leaves it out).
#include "game/support/GameFlowTest.h"

#include "engine/EngineState.h"
#include "platform/ProcessMemory.h"
#include "stage/Stage.h"
#include "ui/PauseMenu.h"
#include "ui/StageSelectScreen.h"
#include "ui/TitleScreen.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr uint32_t kFrames = 100'000;
constexpr int kWarmUpRounds = 16; // every stage entered twice
constexpr double kMiB = 1024.0 * 1024.0;
// Allocator slack and a slow residue not yet tracked down (4 to 13 MiB over the whole run, varying
// from run to run); a screen set kept per round (about 29 MiB) fails this within two rounds.
constexpr double kToleranceMiB = 32.0;

class Soak : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // Every stage open on the stage-select screen.
        const SaveData saved{0, 1, 0, 0, 0, 80};
        std::ofstream file(folder / "save.PIBO", std::ios::binary);
        file.write(reinterpret_cast<const char*>(&saved), sizeof saved);
        ForgetRecordsEveryFrame();
    }

    // Title → stage select → the stage → two seconds of play → pause → back to the title.
    void Round(uint32_t level) {
        Click(*TitleScreen::Get()->GetGui<Gui>("select"));
        RunFrames(30); // the lists slide
        Click(*StageSelectScreen::Get()->GetGui<Gui>(std::to_string(level + 1)));
        ASSERT_EQ(game->phase, GamePhase::STAGE_INTRO);
        ASSERT_EQ(game->saveData.stage, level);
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::PLAYING; }, 1000), 0);
        RunFrames(120);
        ReleaseKey(vk::Escape);
        ASSERT_EQ(game->phase, GamePhase::PAUSED);
        Click(*PauseMenu::Get()->GetGui<Gui>("quit"));
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::TITLE; }, 200), 0);
        ASSERT_GE(RunUntil([] { return Engine().inputAllowed; }, 400), 0);
        RunFrames(1);
    }
};

TEST_F(Soak, HundredThousandFramesOfTitleStagePauseTitleKeepMemoryFlat) {
    ReachTitle();
    ASSERT_FALSE(HasFatalFailure());
    // What the process holds differs with the stage just left, so rounds are compared a whole lap of
    // the stages at a time: the highest of the first lap after the warm-up against the last lap's.
    std::vector<uint64_t> resident;
    uint64_t warmPeak = 0;
    int rounds = 0;
    while (host.presentCount < kFrames) {
        Round(static_cast<uint32_t>(rounds) % Stage::kLevelCount);
        ASSERT_FALSE(HasFatalFailure()) << "round " << rounds;
        if (++rounds == kWarmUpRounds) {
            warmPeak = PeakResidentBytes();
        }
        if (rounds > kWarmUpRounds) {
            resident.push_back(ResidentBytes());
        }
    }
    const size_t lap = Stage::kLevelCount;
    ASSERT_GE(resident.size(), 2 * lap);
    const uint64_t first = *std::max_element(resident.begin(), resident.begin() + lap);
    const uint64_t last = *std::max_element(resident.end() - lap, resident.end());
    const uint64_t endPeak = PeakResidentBytes();
    std::printf(
        "%d rounds in %u frames; resident (highest of a lap) %.1f -> %.1f MiB, peak %.1f -> %.1f MiB\n",
        rounds, host.presentCount, first / kMiB, last / kMiB, warmPeak / kMiB, endPeak / kMiB);
    ASSERT_GT(first, 0u) << "no resident figure on this system";
    EXPECT_LT((double(last) - double(first)) / kMiB, kToleranceMiB);
    EXPECT_LT((double(endPeak) - double(warmPeak)) / kMiB, kToleranceMiB);
}

} // namespace
