// The game mode on damaged data files: the catalogue, every level or the save arrive empty, cut
// short or overwritten with noise. The game still starts, shows the title and enters the stage, and
// each file keeps its failure rule: whole records only, noise in the save pulled into range.
#include "game/support/ScratchRuntime.h"

#include "engine/Timer.h"
#include "stage/Stage.h"
#include "storage/ActorType.h"
#include "storage/ContentCatalog.h"
#include "storage/VC_Obj.h"
#include "support/DamagedFiles.h"
#include "support/DebugRecorder.h"
#include "ui/ScreenEvents.h"
#include "ui/TitleScreen.h"
#include "world/Actor.h"
#include "world/Pibo.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <optional>

namespace {

enum class DataFile { Catalogue, Levels, Save };
constexpr int kDamageKinds = 4; // the first four that DamagedVersions lists
constexpr int kLevels = 8;
constexpr std::array<const char*, 6> kSaveFields{"stage",       "allCleared",  "skyBoxCycleMode",
                                                 "skyBoxSlide", "assistLevel", "volume"};
constexpr SaveData kHighest{7, 1, 1, 6, 2, 100};
// A save that starts at stage 5 with every field set, so a cut one loses real values.
const std::vector<unsigned char> kIntactSave{5, 1, 1, 4, 2, 90};
// With every level damaged the same way, the stage entered for each kind of damage (4 has models).
constexpr std::array<uint8_t, kDamageKinds> kEnteredLevel{7, 1, 4, 5};

size_t KnownTypes(const std::vector<unsigned char>& level) {
    size_t known = 0;
    for (size_t record = 0; record < level.size() / sizeof(ActorSaveData); ++record) {
        known += level[record * sizeof(ActorSaveData) + offsetof(ActorSaveData, type)] <=
                 static_cast<uint8_t>(ActorType::TRIGGER_BOX);
    }
    return known;
}

// Writes the damaged version `kind` of the file at `path` (intact: what it holds) and returns it.
std::vector<unsigned char> Damage(const std::string& path, const std::vector<unsigned char>& intact,
                                  size_t recordSize, int kind, uint32_t seed) {
    EXPECT_GE(intact.size(), recordSize) << path << " missing from the runnable tree";
    std::vector<unsigned char> bytes = DamagedVersions(intact, recordSize, seed)[kind].bytes;
    WriteBytes(path, bytes);
    return bytes;
}

class DamagedData : public ScratchGameFlowTest,
                    public ::testing::WithParamInterface<std::tuple<DataFile, int>> {
protected:
    void SetUp() override {
        std::tie(file, kind) = GetParam();
        EnterScratchRuntime();
        switch (file) {
        case DataFile::Catalogue:
            damaged.push_back(Damage("data/contents.PIBO", ReadBytes("data/contents.PIBO"),
                                     sizeof(PiboActorPatternDataByte), kind, 4000));
            break;
        case DataFile::Levels:
            for (uint32_t level = 0; level < kLevels; ++level) {
                damaged.push_back(Damage(LevelFilePath(level), ReadBytes(LevelFilePath(level)),
                                         sizeof(ActorSaveData), kind, 5000 + 17 * level));
            }
            // Saved at the stage to enter, every stage open: "続ける" enters it.
            WriteBytes(saveFilePath, {kEnteredLevel[kind], 1, 0, 0, 0, 80});
            break;
        case DataFile::Save:
            damaged.push_back(Damage(saveFilePath, kIntactSave, sizeof(SaveData), kind, 6000));
            break;
        }
        ASSERT_FALSE(HasFailure());
        GameFlowTest::SetUp();
        game->savePath = saveFilePath;
        debugLog.emplace();
    }

    // From the title into play on the stage the case damaged, then some seconds of play.
    void PlayTheStage() {
        TitleScreen* title = TitleScreen::Get();
        Click(*title->GetGui<Gui>(file == DataFile::Levels ? "continue" : "new-game"));
        ASSERT_EQ(game->phase, GamePhase::STAGE_INTRO);
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::PLAYING; }), 0);
        RunFrames(120);
        ASSERT_NE(game->timer, nullptr);
        EXPECT_TRUE(game->timer->running);
        EXPECT_LT(game->timer->time, 60.0f);
        ASSERT_NE(Pibo::Instance, nullptr);
    }

    DataFile file = DataFile::Catalogue;
    int kind = 0;
    std::vector<std::vector<unsigned char>> damaged; // per file the case damaged
    std::optional<DebugRecorder> debugLog;           // from the game's start
};

TEST_P(DamagedData, TheGameStartsAndPlaysUnderTheFilesFailureRule) {
    ReachTitle();
    const std::string debug = debugLog->Text();
    ASSERT_FALSE(HasFatalFailure());
    Stage* stage = Stage::Instance;
    ASSERT_NE(stage, nullptr);

    uint32_t played = 0;
    switch (file) {
    case DataFile::Save: {
        // The file opened, so no defaults: what it holds, zeros after its end, each field in range.
        const std::vector<unsigned char>& bytes = damaged.front();
        const uint8_t* limit = &kHighest.stage;
        const uint8_t* loaded = &game->saveData.stage;
        std::string expectedText;
        for (size_t field = 0; field < sizeof(SaveData); ++field) {
            const uint8_t stored = field < bytes.size() ? bytes[field] : 0;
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
        break;
    }
    case DataFile::Catalogue: {
        EXPECT_EQ(ContentCatalog::Instance->patterns.size(),
                  damaged.front().size() / sizeof(PiboActorPatternDataByte));
        // Every record of the level still makes its actor, with whatever look its id finds.
        EXPECT_EQ(stage->levelActors[0].size(), KnownTypes(ReadBytes(LevelFilePath(0))));
        break;
    }
    case DataFile::Levels: {
        // Each stage entry shows its level behind the title: whole records only, an actor for
        // each record of a known type.
        for (uint32_t level = 0; level < kLevels; ++level) {
            GetScreenEvents().hoveredStageSelect(level);
            RunFrames(2);
        }
        for (uint32_t level = 0; level < kLevels; ++level) {
            EXPECT_EQ(stage->levelRecords[level].size(), damaged[level].size() / sizeof(ActorSaveData))
                << "level " << level;
            EXPECT_EQ(stage->levelActors[level].size(), KnownTypes(damaged[level])) << "level " << level;
        }
        played = kEnteredLevel[kind];
        break;
    }
    }

    PlayTheStage();
    EXPECT_EQ(game->saveData.stage, played);
    EXPECT_EQ(game->shownLevel, static_cast<int32_t>(played));
    for (uint32_t other = 0; other < kLevels; ++other) {
        if (other != played) {
            EXPECT_TRUE(stage->levelActors[other].empty()) << "level " << other << " dropped in play";
        }
    }

    // The exit pass writes the save whole again, whatever the file was; the game never writes the
    // other data files.
    WriteAllContainers();
    const std::vector<unsigned char> saved = ReadBytes(saveFilePath);
    ASSERT_EQ(saved.size(), sizeof(SaveData));
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), &game->saveData.stage));
    if (file == DataFile::Catalogue) {
        EXPECT_EQ(ReadBytes("data/contents.PIBO"), damaged.front());
    }
    if (file == DataFile::Levels) {
        for (uint32_t level = 0; level < kLevels; ++level) {
            EXPECT_EQ(ReadBytes(LevelFilePath(level)), damaged[level]) << "level " << level;
        }
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<DataFile, int>>& info) {
    const auto [file, kind] = info.param;
    const char* files[] = {"Catalogue", "Levels", "Save"};
    const char* kinds[kDamageKinds] = {"Empty", "ShorterThanARecord", "CutInTheLastRecord", "Noise"};
    return std::string(files[static_cast<int>(file)]) + kinds[kind];
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryDamage, DamagedData,
                         testing::Combine(testing::Values(DataFile::Catalogue, DataFile::Levels,
                                                          DataFile::Save),
                                          testing::Range(0, kDamageKinds)),
                         CaseName);

} // namespace
