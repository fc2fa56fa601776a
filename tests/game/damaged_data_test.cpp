// The game mode on damaged data files: the catalogue, each level and the save arrive empty, cut
// short or overwritten with noise. The game still starts, shows the title and enters the stage, and
// each file keeps its failure rule: whole records only, noise in the save pulled into range.
#include "game/support/ScratchRuntime.h"

#include "engine/Timer.h"
#include "stage/Stage.h"
#include "storage/ActorType.h"
#include "storage/VC_Obj.h"
#include "support/DamagedFiles.h"
#include "ui/TitleScreen.h"
#include "world/Actor.h"
#include "world/Pibo.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace {

constexpr int kCatalogue = 0;
constexpr int kSave = 9; // 1 to 8 are the levels 0 to 7
constexpr int kDataFiles = 10;
constexpr int kDamageKinds = 4; // the first four that DamagedVersions lists
constexpr std::array<const char*, 6> kSaveFields{"stage",       "allCleared",  "skyBoxCycleMode",
                                                 "skyBoxSlide", "assistLevel", "volume"};
constexpr SaveData kHighest{7, 1, 1, 6, 2, 100};
// A save that starts at stage 5 with every field set, so a cut one loses real values.
const std::vector<unsigned char> kIntactSave{5, 1, 1, 4, 2, 90};

std::string FilePath(int file) {
    if (file == kCatalogue) {
        return "data/contents.PIBO";
    }
    return file == kSave ? saveFilePath : LevelFilePath(file - 1);
}

size_t RecordSize(int file) {
    if (file == kCatalogue) {
        return sizeof(PiboActorPatternDataByte);
    }
    return file == kSave ? sizeof(SaveData) : sizeof(ActorSaveData);
}

size_t KnownTypes(const std::vector<unsigned char>& level) {
    size_t known = 0;
    for (size_t record = 0; record < level.size() / sizeof(ActorSaveData); ++record) {
        known += level[record * sizeof(ActorSaveData) + offsetof(ActorSaveData, type)] <=
                 static_cast<uint8_t>(ActorType::TRIGGER_BOX);
    }
    return known;
}

class DamagedData : public ScratchGameFlowTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        std::tie(file, kind) = GetParam();
        EnterScratchRuntime();
        const bool isSave = file == kSave;
        const std::vector<unsigned char> intact = isSave ? kIntactSave : ReadBytes(FilePath(file));
        ASSERT_GE(intact.size(), RecordSize(file)) << FilePath(file) << " missing from the runnable tree";
        damaged = DamagedVersions(intact, RecordSize(file), 4000 + 17 * file)[kind];
        WriteBytes(FilePath(file), damaged.bytes);
        if (level() > 0) {
            // Saved at the damaged stage: the title shows it and "続ける" enters it.
            WriteBytes(saveFilePath, {static_cast<unsigned char>(level()), 0, 0, 0, 0, 80});
        }
        GameFlowTest::SetUp();
        game->savePath = saveFilePath;
        testing::internal::CaptureStderr();
    }
    // The damaged level, or -1 when the file is not a level.
    int level() const { return file >= 1 && file <= 8 ? file - 1 : -1; }

    // From the title into play on the stage the case damaged, then some seconds of play.
    void PlayTheStage() {
        TitleScreen* title = TitleScreen::Get();
        Click(*title->GetGui<Gui>(level() > 0 ? "continue" : "new-game"));
        ASSERT_EQ(game->phase, GamePhase::STAGE_INTRO);
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::PLAYING; }), 0);
        RunFrames(120);
        ASSERT_NE(game->timer, nullptr);
        EXPECT_TRUE(game->timer->running);
        EXPECT_LT(game->timer->time, 60.0f);
        ASSERT_NE(Pibo::Instance, nullptr);
    }

    int file = 0;
    int kind = 0;
    DamagedFile damaged;
};

TEST_P(DamagedData, TheGameStartsAndPlaysUnderTheFilesFailureRule) {
    SCOPED_TRACE(FilePath(file) + ": " + damaged.kind);
    ReachTitle();
    const std::string debug = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(HasFatalFailure());
    Stage* stage = Stage::Instance;
    ASSERT_NE(stage, nullptr);
    const size_t records = damaged.bytes.size() / RecordSize(file);

    if (file == kSave) {
        // The file opened, so no defaults: what it holds, zeros after its end, each field in range.
        const uint8_t* limit = &kHighest.stage;
        const uint8_t* loaded = &game->saveData.stage;
        std::string expectedText;
        for (size_t field = 0; field < sizeof(SaveData); ++field) {
            const uint8_t stored = field < damaged.bytes.size() ? damaged.bytes[field] : 0;
            EXPECT_EQ(loaded[field], std::min(stored, limit[field])) << kSaveFields[field];
            if (stored > limit[field]) {
                expectedText += fmt::format("[ SaveData ] {} {} is out of range; using {}\n",
                                            kSaveFields[field], stored, limit[field]);
            }
        }
        EXPECT_FLOAT_EQ(game->sound->Volume(), game->saveData.volume * 0.01f);
        EXPECT_EQ(game->shownLevel, game->saveData.stage);
        EXPECT_EQ(stage->levelRecords[game->saveData.stage].size(),
                  ReadBytes(LevelFilePath(game->saveData.stage)).size() / sizeof(ActorSaveData))
            << "the title shows the saved stage";
        EXPECT_NE(debug.find(expectedText), std::string::npos) << debug;
    } else if (file == kCatalogue) {
        EXPECT_EQ(ContentCatalog::Instance->patterns.size(), records);
        // Every record of the level still makes its actor, with whatever look its id finds.
        const std::vector<unsigned char> level0 = ReadBytes(LevelFilePath(0));
        EXPECT_EQ(stage->levelActors[0].size(), KnownTypes(level0));
    } else {
        EXPECT_EQ(game->shownLevel, level());
        EXPECT_EQ(stage->levelRecords[level()].size(), records) << "whole records only";
        EXPECT_EQ(stage->levelActors[level()].size(), KnownTypes(damaged.bytes));
    }

    PlayTheStage();
    const uint32_t played = file == kSave || file == kCatalogue ? 0 : static_cast<uint32_t>(level());
    EXPECT_EQ(game->saveData.stage, played);
    for (uint32_t other = 0; other < 8; ++other) {
        if (other != played) {
            EXPECT_TRUE(stage->levelActors[other].empty()) << "level " << other << " dropped in play";
        }
    }

    // The exit pass writes the save whole again, whatever the file was.
    WriteAllContainers();
    const std::vector<unsigned char> saved = ReadBytes(saveFilePath);
    ASSERT_EQ(saved.size(), sizeof(SaveData));
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), &game->saveData.stage));
    if (file != kSave) {
        EXPECT_EQ(ReadBytes(FilePath(file)), damaged.bytes) << "the game never writes its data files";
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<int, int>>& info) {
    const auto [file, kind] = info.param;
    const char* kinds[kDamageKinds] = {"Empty", "ShorterThanARecord", "CutInTheLastRecord", "Noise"};
    const std::string name = file == kCatalogue ? "Catalogue"
                             : file == kSave    ? "Save"
                                                : fmt::format("Level{}", file - 1);
    return name + kinds[kind];
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryDamage, DamagedData,
                         testing::Combine(testing::Range(0, kDataFiles), testing::Range(0, kDamageKinds)),
                         CaseName);

} // namespace
