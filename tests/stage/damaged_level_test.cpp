// Level files as they may arrive: empty, cut short or overwritten with noise. Loading keeps whole
// records only, builds an actor for each record of a known type, and the board survives dropping them.
#include "engine/EngineState.h"
#include "stage/Stage.h"

#include "storage/FixedText.h"
#include "storage/VC_Obj.h"
#include "support/DamagedFiles.h"
#include "support/PlayFixture.h"
#include "support/TempFolder.h"
#include "world/Actor.h"
#include "world/GoalPoint.h"
#include "world/StartPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr uint8_t kActorTypes = 5;

uint8_t TypeOf(const std::vector<unsigned char>& bytes, size_t record) {
    return bytes[record * sizeof(ActorSaveData) + offsetof(ActorSaveData, type)];
}

// The damaged versions of a shipped level, plus noise whose type bytes are all known, so that
// every record becomes an actor with a noise name and a noise matrix.
std::vector<DamagedFile> DamagedLevels(const std::vector<unsigned char>& intact) {
    std::vector<DamagedFile> versions = DamagedVersions(intact, sizeof(ActorSaveData), 2024);
    versions.push_back(
        {"noise with known types",
         TypedNoise(40, sizeof(ActorSaveData), offsetof(ActorSaveData, type), kActorTypes, 77)});
    return versions;
}

// The game reads its levels relative to the working folder: run each case in a scratch one.
class DamagedLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        intact = ReadBytes("data/LevelDatas/LevelData2.PIBO");
        ASSERT_GT(intact.size(), 2 * sizeof(ActorSaveData)) << "test level 2 missing from the runnable tree";
        fs::create_directories(folder.root / "data/LevelDatas");
        fs::current_path(folder.root);
    }
    void TearDown() override {
        ResetEngineState();
        DestroyAllContainers();
        fs::current_path(home);
    }

    const fs::path home = fs::current_path();
    TempFolder folder;
    std::vector<unsigned char> intact;
};

TEST_F(DamagedLevelTest, WholeRecordsOfKnownTypesBecomeActorsThatCanBeDroppedAgain) {
    for (const DamagedFile& damaged : DamagedLevels(intact)) {
        SCOPED_TRACE(damaged.kind);
        PlayFixture play;
        Stage* stage = new Stage(play, play.saveData);
        WriteBytes(LevelFilePath(4), damaged.bytes);

        ASSERT_TRUE(stage->LoadLevel(4));
        const std::vector<ActorSaveData>& records = stage->levelRecords[4];
        const size_t count = damaged.bytes.size() / sizeof(ActorSaveData);
        ASSERT_EQ(records.size(), count);
        EXPECT_TRUE(count == 0 ||
                    std::memcmp(records.data(), damaged.bytes.data(), count * sizeof(ActorSaveData)) == 0);

        // One actor per record of a known type, in file order, named by the record's first 31 bytes.
        const std::vector<Actor*>& actors = stage->levelActors[4];
        size_t next = 0;
        const ActorSaveData* lastStart = nullptr;
        const ActorSaveData* lastGoal = nullptr;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t type = TypeOf(damaged.bytes, i);
            if (type >= kActorTypes) {
                continue;
            }
            ASSERT_LT(next, actors.size()) << "record " << i;
            const Actor* actor = actors[next++];
            EXPECT_EQ(static_cast<uint8_t>(actor->GetActorType()), type) << "record " << i;
            EXPECT_EQ(actor->parent, stage) << "record " << i;
            if (type == static_cast<uint8_t>(ActorType::START_POINT)) {
                lastStart = &records[i];
            } else if (type == static_cast<uint8_t>(ActorType::GOAL_POINT)) {
                lastGoal = &records[i];
            } else if (type != static_cast<uint8_t>(ActorType::TRIGGER_BOX)) {
                EXPECT_EQ(FieldText(actor->name), FieldText(records[i].name).substr(0, 31)) << "record " << i;
            }
        }
        EXPECT_EQ(next, actors.size()) << "records of unknown types make no actor";
        // The shared points stand where the last record of their kind put them, noise matrices included.
        for (auto [record, point] : {std::pair{lastStart, static_cast<Actor*>(StartPoint::Instance)},
                                     std::pair{lastGoal, static_cast<Actor*>(GoalPoint::Instance)}}) {
            if (record != nullptr) {
                ASSERT_NE(point, nullptr);
                EXPECT_EQ(std::memcmp(point->local.m, record->localMatrix, sizeof(record->localMatrix)), 0);
            }
        }

        // Dropping the damaged level destroys its actors over the next frames.
        play.saveData.stage = 0;
        stage->MinimalizeData();
        for (int frame = 0; frame < 10 && !GetTaskQueue().empty(); ++frame) {
            DrainTasks();
        }
        EXPECT_TRUE(GetTaskQueue().empty());
        EXPECT_TRUE(stage->levelActors[4].empty());
        for (GameObject* object : GameObject::GetRegistry()) {
            const auto* actor = dynamic_cast<const Actor*>(object);
            EXPECT_TRUE(actor == nullptr || actor == StartPoint::Instance || actor == GoalPoint::Instance)
                << "only the shared points outlive their level";
        }
        GameObject::DestroyAll();
        DestroyAllContainers();
    }
}

} // namespace
