/*
 * Loads small test levels into a stage and checks the records, the actors built from them, and
 * what happens to both when levels are switched or dropped. Expected values come from a separate
 * plain read of the same files. The start and goal points are shared: each level that has them
 * moves the same two objects, so they are checked apart from the actors a level owns. File reads
 * are counted through the container registry, and destruction is followed by draining the task
 * queue frame by frame.
 */
#include "stage/Stage.h"

#include "engine/EngineState.h"
#include "storage/VC_Obj.h"
#include "support/DebugRecorder.h"
#include "support/Expectations.h"
#include "support/PlayFixture.h"
#include "world/Actor.h"
#include "world/CreateActor.h"
#include "world/GoalFlag.h"
#include "world/GoalPoint.h"
#include "world/StartPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Runs a test in the tree of the small test levels (tests/stage/levels), so the level files it
// loads are those and not the shipped stages.
class InFixtureTree {
public:
    // The old folder is taken in the initializer, before the body changes it, so the destructor
    // can put it back for later tests.
    InFixtureTree() : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(PIBO_LEVEL_FIXTURES);
    }
    ~InFixtureTree() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

// The test levels, read here byte by byte so the expectations follow their sources.
std::vector<ActorSaveData> RecordsOfFile(uint32_t level) {
    // The path is relative to the working folder, so this must run while the fixture tree is
    // current. A file that cannot be opened gives an empty list.
    std::ifstream file(LevelFilePath(level), std::ios::binary);
    std::vector<ActorSaveData> records;
    ActorSaveData record;
    // A tail shorter than one record fails the read and is left out.
    while (file.read(reinterpret_cast<char*>(&record), sizeof(record))) {
        records.push_back(record);
    }
    return records;
}

Matrix LocalOf(const ActorSaveData& record) {
    Matrix local;
    std::memcpy(local.m, record.localMatrix, sizeof(local.m));
    return local;
}

const ActorSaveData& RecordOfType(const std::vector<ActorSaveData>& records, ActorType type) {
    // The result is dereferenced without a check for the end, so the records must contain one of
    // this type. With several, the first is returned.
    return *std::find_if(records.begin(), records.end(),
                         [type](const ActorSaveData& r) { return r.type == static_cast<uint8_t>(type); });
}

bool IsShared(const Actor* actor) {
    return actor == StartPoint::Instance || actor == GoalPoint::Instance;
}

// Looks for the address alone and does not read the actor, so it can be asked about one that has
// already been destroyed.
bool IsRegistered(const Actor* actor) {
    const auto& registry = GameObject::GetRegistry();
    return std::find(registry.begin(), registry.end(), static_cast<const GameObject*>(actor)) !=
           registry.end();
}

// Each read of a level leaves a container with its path in the registry, so counting those counts
// the reads, even of a file that is missing. The count runs on until the containers are destroyed
// in TearDown.
size_t ReadsOf(uint32_t level) {
    return std::count_if(VC_Registry().begin(), VC_Registry().end(),
                         [level](const VC_Obj* c) { return c->path == LevelFilePath(level); });
}

class LevelLoading : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(level2.empty()) << "test level 2 missing from the runnable tree";
        ASSERT_FALSE(level5.empty()) << "test level 5 missing from the runnable tree";
        // A tilted, turned board: placements are relative to it.
        stage->local = MatrixRotationX(0.2f) * MatrixRotationY(1.0f) * MatrixTranslation(0, 1, 0);
        // The expected placements multiply by the stage's world matrix, so it must follow the new
        // local one before any level is loaded.
        stage->UpdateWorldFromLocal();
    }
    void TearDown() override {
        ResetEngineState();
        DestroyAllContainers();
    }

    void ExpectSharedPointsPlacedBy(const std::vector<ActorSaveData>& records) {
        ASSERT_NE(StartPoint::Instance, nullptr);
        ASSERT_NE(GoalPoint::Instance, nullptr);
        ExpectMatrixNear(StartPoint::Instance->world,
                         LocalOf(RecordOfType(records, ActorType::START_POINT)) * stage->world);
        ExpectMatrixNear(GoalPoint::Instance->world,
                         LocalOf(RecordOfType(records, ActorType::GOAL_POINT)) * stage->world);
        const Vector3 flag = GoalFlag::Instance->world.Translation();
        // The flag stands one up axis above the goal point. Row 1 is not normalised, so a goal
        // scaled to twice the height would lift the flag by 2.
        const Vector3 onGoal = GoalPoint::Instance->world.Translation() + GoalPoint::Instance->world.Row(1);
        EXPECT_NEAR(flag.x, onGoal.x, 1e-5f);
        EXPECT_NEAR(flag.y, onGoal.y, 1e-5f);
        EXPECT_NEAR(flag.z, onGoal.z, 1e-5f);
    }

    InFixtureTree inFixtureTree; // first: the members below read the test levels
    const std::vector<ActorSaveData> level2 = RecordsOfFile(2);
    const std::vector<ActorSaveData> level5 = RecordsOfFile(5);
    PlayFixture play;
    // Built from play and its save data, so it has to be declared after them.
    Stage* stage = new Stage(play, play.saveData);
};

TEST_F(LevelLoading, ANewStageHasEightEmptySlotsAndTheGoalFlag) {
    EXPECT_EQ(Stage::Instance, stage);
    EXPECT_EQ(stage->levelActors.size(), 8u);
    EXPECT_EQ(stage->levelRecords.size(), 8u);
    ASSERT_NE(GoalFlag::Instance, nullptr);
    EXPECT_EQ(GoalFlag::Instance->parent, nullptr);
    EXPECT_EQ(stage->objectType, ObjectType::Stage);
}

TEST_F(LevelLoading, SwitchingTwoFiveTwoReadsEachFileOnceAndMovesTheSharedPoints) {
    ASSERT_TRUE(stage->LoadLevel(2));
    ASSERT_EQ(stage->levelRecords[2].size(), level2.size());
    EXPECT_EQ(
        std::memcmp(stage->levelRecords[2].data(), level2.data(), level2.size() * sizeof(ActorSaveData)), 0);
    // A copy, so the same pointers can be compared after the later switches.
    const std::vector<Actor*> actors2 = stage->levelActors[2];
    ASSERT_EQ(actors2.size(), level2.size()) << "one actor per record, in file order";
    for (size_t i = 0; i < actors2.size(); ++i) {
        EXPECT_EQ(static_cast<uint8_t>(actors2[i]->GetActorType()), level2[i].type);
        EXPECT_EQ(actors2[i]->parent, stage);
        // The shared points are left to the helper below, which also checks the flag.
        if (!IsShared(actors2[i])) {
            ExpectMatrixNear(actors2[i]->world, LocalOf(level2[i]) * stage->world);
        }
    }
    ExpectSharedPointsPlacedBy(level2);

    ASSERT_TRUE(stage->LoadLevel(5));
    const std::vector<Actor*> actors5 = stage->levelActors[5];
    ASSERT_EQ(actors5.size(), level5.size());
    for (Actor* actor : actors2) {
        // Leaving a level turns off its own actors, but the shared points stay active because
        // level 5 uses them too.
        EXPECT_EQ(actor->inactive, !IsShared(actor));
    }
    for (Actor* actor : actors5) {
        EXPECT_FALSE(actor->inactive);
    }
    ExpectSharedPointsPlacedBy(level5);
    EXPECT_NE(std::find(actors5.begin(), actors5.end(), StartPoint::Instance), actors5.end())
        << "the shared points belong to every level that has them";

    ASSERT_TRUE(stage->LoadLevel(2));
    // Level 2 was loaded twice but read once: the second load wakes the cached actors.
    EXPECT_EQ(ReadsOf(2), 1u);
    EXPECT_EQ(ReadsOf(5), 1u);
    EXPECT_EQ(stage->levelActors[2], actors2) << "cached: no new actors";
    EXPECT_EQ(stage->levelRecords[2].size(), level2.size());
    for (Actor* actor : actors2) {
        EXPECT_FALSE(actor->inactive);
    }
    for (Actor* actor : actors5) {
        EXPECT_EQ(actor->inactive, !IsShared(actor));
    }
    ExpectSharedPointsPlacedBy(level2);
}

TEST_F(LevelLoading, AStartPointMadeBeforeAnyLevelJoinsTheBoardWhenALevelPlacesIt) {
    StartPoint* early = GetStartPoint();
    // Without arguments the point is made with no parent; loading must adopt this same object, not
    // make a second one.
    ASSERT_EQ(early->parent, nullptr);
    stage->LoadLevel(2);
    EXPECT_EQ(StartPoint::Instance, early);
    EXPECT_EQ(early->parent, stage);
    ExpectSharedPointsPlacedBy(level2);
}

TEST_F(LevelLoading, AMissingLevelFileGivesAnEmptyBoardAndIsTriedAgain) {
    ASSERT_TRUE(RecordsOfFile(7).empty()) << "level 7 must have no test file";
    DebugRecorder debugLog;
    // A missing file still counts as a successful load, unlike a level number without a slot.
    EXPECT_TRUE(stage->LoadLevel(7));
    EXPECT_TRUE(stage->LoadLevel(7));
    EXPECT_EQ(debugLog.Text(), "") << "nothing is reported";
    EXPECT_TRUE(stage->levelRecords[7].empty());
    EXPECT_TRUE(stage->levelActors[7].empty());
    // An empty result is not taken as cached, so the second load goes back to the file.
    EXPECT_EQ(ReadsOf(7), 2u);
}

TEST_F(LevelLoading, ALevelNumberWithoutASlotIsRefused) {
    DebugRecorder debugLog;
    // Slots run from 0 to 7, so 8 is the first number outside. No container appears for it, which
    // shows the refusal comes before any read.
    EXPECT_FALSE(stage->LoadLevel(8));
    EXPECT_EQ(ReadsOf(8), 0u);
}

TEST_F(LevelLoading, MinimalizeDataKeepsTheSavedStageAndDestroysTheRestTenTasksPerFrame) {
    stage->LoadLevel(5);
    stage->LoadLevel(2);
    const std::vector<Actor*> kept = stage->levelActors[2];
    std::vector<Actor*> dropped;
    // Level 5 lists the shared points as well, but dropping the level must not destroy them.
    for (Actor* actor : stage->levelActors[5]) {
        if (!IsShared(actor)) {
            dropped.push_back(actor);
        }
    }
    ASSERT_GT(dropped.size(), 10u) << "level 5 needs more than ten boxes to show the pace";
    // The saved stage number decides which level is kept.
    play.saveData.stage = 2;

    EXPECT_TRUE(stage->MinimalizeData());
    for (uint32_t level = 0; level < Stage::kLevelCount; ++level) {
        EXPECT_EQ(stage->levelRecords[level].empty(), level != 2) << level;
        EXPECT_EQ(stage->levelActors[level].empty(), level != 2) << level;
    }
    EXPECT_EQ(stage->levelActors[2], kept);
    // One task per dropped actor, plus one that raises the per-frame budget and one that sets it
    // back to 1.
    EXPECT_EQ(GetTaskQueue().size(), dropped.size() + 2);

    auto destroyedCount = [&] {
        return std::count_if(dropped.begin(), dropped.end(), [](Actor* a) { return !IsRegistered(a); });
    };
    // The first frame's budget goes to raising it and then nine removals.
    DrainTasks();
    EXPECT_EQ(Engine().tasksPerFrame, 10u);
    EXPECT_EQ(destroyedCount(), 9);
    size_t frames = 1;
    // The limit of ten frames makes a queue that never empties fail the test instead of hanging
    // it.
    while (!GetTaskQueue().empty() && frames < 10) {
        DrainTasks();
        ++frames;
    }
    // This is (dropped + 2) / 10 rounded up. With 18 dropped there are 20 tasks and 19 / 10 + 1 =
    // 2 frames; with 19 there are 21 tasks and 3 frames.
    EXPECT_EQ(frames, (dropped.size() + 1) / 10 + 1);
    EXPECT_EQ(static_cast<size_t>(destroyedCount()), dropped.size());
    EXPECT_EQ(Engine().tasksPerFrame, 1u);
    for (Actor* actor : kept) {
        EXPECT_TRUE(IsRegistered(actor));
    }
    EXPECT_TRUE(IsRegistered(StartPoint::Instance));
    EXPECT_TRUE(IsRegistered(GoalPoint::Instance));

    // A dropped level is read again and built anew.
    stage->LoadLevel(5);
    // The container of the first read is still registered, so the new read makes two.
    EXPECT_EQ(ReadsOf(5), 2u);
    EXPECT_EQ(stage->levelActors[5].size(), level5.size());
    ExpectSharedPointsPlacedBy(level5);
}

} // namespace
