// The ghost's own board: the stage's actors met where the ghost's tilt holds them, never where the
// player's board holds them, and without touching anything of the stage's.
#include "engine/EngineState.h"
#include "engine/GameObject.h"
#include "stage/BoardPose.h"
#include "stage/GhostBoard.h"
#include "stage/Stage.h"
#include "support/DebugRecorder.h"
#include "support/PlayFixture.h"
#include "world/CreateActor.h"
#include "world/StartPoint.h"
#include "world/TriggerBox.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr float kQuarterTurn = 1.5707964f;
constexpr float kRadius = 0.5f;

// A level stage in play, level 0 holding what a test places; the ghost's board turned a quarter
// about its up axis, so what lies ahead on the stage lies to the side on the ghost's board.
class GhostBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        play.phase = GamePhase::PLAYING;
        stage = new Stage(play, play.saveData);
        stage->ApplyTilt();
        ghost.emplace(*stage);
        ghost->Tilt(turned);
    }
    void TearDown() override {
        ghost.reset();
        ResetEngineState();
    }

    Actor* Place(ActorType type, const Vector3& at) {
        const Matrix local = MatrixTranslation(at.x, at.y, at.z);
        Actor* actor = CreateActor(uint8_t(type), &local.m[0][0], stage, "");
        stage->levelActors[0].push_back(actor);
        return actor;
    }
    // Where a point of the board lies in the world on the ghost's board.
    Vector3 OnGhostBoard(const Vector3& local) const {
        return Vec3TransformCoord(local, BoardPose(turned, stage->world.Translation()));
    }

    PlayFixture play;
    Stage* stage = nullptr;
    const BoardTilt turned{0, 0, kQuarterTurn};
    std::optional<GhostBoard> ghost;
};

TEST_F(GhostBoardTest, MeetsTheActorsWhereItsOwnTiltHoldsThem) {
    // A ball resting on the unit box's top face, sunk a little.
    Actor* box = Place(ActorType::CUBE, {0, 0, 3});
    const Vector3 onStage = Vec3TransformCoord({0, 0.8f, 3}, stage->world);
    const Vector3 onGhost = OnGhostBoard({0, 0.8f, 3});
    ASSERT_GT(Length(onGhost - onStage), 2.0f) << "the two boards hold the box apart";

    EXPECT_GT(ghost->TestActor(*box, onGhost, kRadius).depth, 0.0f);
    EXPECT_EQ(ghost->TestActor(*box, onStage, kRadius).depth, 0.0f)
        << "not where the player's board holds it";
    EXPECT_GT(stage->TestActor(*box, onStage, kRadius).depth, 0.0f);

    const Vector3 up = ghost->Up();
    EXPECT_NEAR(up.y, 1.0f, 1e-6f) << "a turn about the up axis keeps it";
    EXPECT_EQ(ghost->ActorsInUse(), stage->ActorsInUse());
}

TEST_F(GhostBoardTest, StartsTheBallFromTheStartPointOnItsOwnBoard) {
    const Matrix start = MatrixTranslation(2, 1, -4);
    GetStartPoint(&start, stage);
    const Vector3 expected = OnGhostBoard({2, 1, -4});
    const Vector3 at = ghost->StartPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-5f);
    EXPECT_NEAR(at.y, expected.y, 1e-5f);
    EXPECT_NEAR(at.z, expected.z, 1e-5f);
    EXPECT_GT(Length(at - stage->StartPosition()), 2.0f);
}

// A trigger box the ghost passes through is met, but it notes nothing: it says nothing and keeps
// its overlap for the player's ball alone.
TEST_F(GhostBoardTest, PassingThroughATriggerNotesNothing) {
    auto* trigger = dynamic_cast<TriggerBox*>(Place(ActorType::TRIGGER_BOX, {0, 0, 3}));
    ASSERT_NE(trigger, nullptr);
    DebugRecorder debugLog;
    EXPECT_GT(ghost->TestActor(*trigger, OnGhostBoard({0, 0.8f, 3}), kRadius).depth, 0.0f);
    EXPECT_FALSE(trigger->overlapping);
    EXPECT_EQ(debugLog.Text(), "");

    debugLog.Clear();
    EXPECT_GT(stage->TestActor(*trigger, Vec3TransformCoord({0, 0.8f, 3}, stage->world), kRadius).depth,
              0.0f);
    EXPECT_TRUE(trigger->overlapping) << "the player's ball does set it";
    EXPECT_NE(debugLog.Text().find("begin overlap"), std::string::npos);
}

// Level, its answer to the fall-out is the recorded tick's: whether that tilt was level.
TEST_F(GhostBoardTest, AutoLevelAnswersForTheTiltOfTheTick) {
    ghost->Tilt({0.0f, 0.0f, 0.3f});
    EXPECT_TRUE(ghost->AutoLevel());
    ghost->Tilt({0.1f, 0.0f, 0.0f});
    EXPECT_FALSE(ghost->AutoLevel());
    EXPECT_FALSE(ghost->AutoLevel()) << "it levels nothing itself";
    EXPECT_EQ(stage->AppliedTilt(), BoardTilt{}) << "the stage's tilt is its own";
}

} // namespace
