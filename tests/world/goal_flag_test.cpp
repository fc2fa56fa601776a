/*
 * Checks the goal flag's mesh, its wave and its place in the transform tree. The mesh tests read
 * the vertices as quads of four corners: 0 to 4 form the pennant, 5 to 8 the pole's sides, 9 its
 * top cap and 10 its bottom. The expected numbers are worked out here from the wave angle, so a
 * change to the flag's shape has to be repeated in these tests.
 */
#include "engine/EngineState.h"
#include "world/GoalFlag.h"

#include "world/CreateActor.h"
#include "world/GoalPoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GoalFlagTest : public testing::Test {
protected:
    void TearDown() override { ResetEngineState(); }

    // GoogleTest builds a new fixture for each test, so the flag already exists when a test body
    // creates its goal.
    GoalFlag* flag = new GoalFlag();
};

float PoleBottom(const GoalFlagVertices& vertices) {
    return vertices[4 * 10].position.y;
}

TEST_F(GoalFlagTest, WaveRunsAFullCycleIn72Ticks) {
    // A tick adds 5 degrees: 71 ticks give 355, and the 72nd reaches 360, which must be stored as
    // exactly 0.
    for (int tick = 1; tick <= 71; ++tick) {
        flag->EventTick(1.0f / 60);
        ASSERT_FLOAT_EQ(flag->waveAngle, 5.0f * tick);
    }
    flag->EventTick(1.0f / 60);
    EXPECT_EQ(flag->waveAngle, 0.0f);
}

TEST_F(GoalFlagTest, PennantColumnsAtNinetyDegrees) {
    // The angle advances by 5 even when no time has passed, so 85 becomes 90 degrees, where the
    // sine puts column 0 at its crest.
    flag->waveAngle = 85;
    flag->EventTick(0);
    ASSERT_EQ(flag->waveAngle, 90.0f);
    const float beta = 3.1415927f / 2;
    const float amplitudes[6] = {0.01f, 0.02f, 0.03f, 0.04f, 0.04f, 0.03f};
    // Column k is the top-left and bottom-left corner of quad k; column 5 closes quad 4 on the right.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const int top = k < 5 ? 4 * k : 4 * 4 + 1;
        const int bottom = top + 2;
        for (int v : {top, bottom}) {
            EXPECT_NEAR(flag->vertices[v].position.x, 0.2f * k, 1e-6f);
            EXPECT_NEAR(flag->vertices[v].position.z, amplitudes[k] * std::sin(beta + 2 * k), 1e-6f);
            EXPECT_NEAR(flag->vertices[v].normal.x, 0.02f * std::cos(beta + 2 * k), 1e-6f);
            EXPECT_EQ(flag->vertices[v].normal.z, -1.0f);
        }
        // The edges close in by 0.1 per column. At column 5 both heights are 2.0 and both v
        // coordinates 0.5, so the pennant ends in a point.
        EXPECT_NEAR(flag->vertices[top].position.y, 2.5f - 0.1f * k, 1e-6f);
        EXPECT_NEAR(flag->vertices[bottom].position.y, 1.5f + 0.1f * k, 1e-6f);
        EXPECT_NEAR(flag->vertices[top].uv.y, 0.1f * k, 1e-6f);
        EXPECT_NEAR(flag->vertices[bottom].uv.y, 1.0f - 0.1f * k, 1e-6f);
    }
    EXPECT_NEAR(flag->vertices[0].position.z, 0.01f, 1e-7f);
    EXPECT_NEAR(flag->vertices[17].position.z, 0.03f * std::sin(3.1415927f / 2 + 10), 1e-7f);
}

TEST_F(GoalFlagTest, PoleEndsAtMinusHalfUntilTheFirstTickThenAtMinusOneAndAHalf) {
    EXPECT_EQ(PoleBottom(flag->vertices), -0.5f);
    for (int side = 5; side <= 8; ++side) {
        EXPECT_EQ(flag->vertices[4 * side + 2].position.y, -0.5f);
        EXPECT_EQ(flag->vertices[4 * side].position.y, 2.5f);
    }
    EXPECT_EQ(flag->vertices[0].position.z, 0.01f) << "the pennant at rest";
    EXPECT_EQ(flag->vertices[0].normal.x, 0.0f);

    flag->EventTick(0);
    EXPECT_EQ(PoleBottom(flag->vertices), -1.5f);
    for (int side = 5; side <= 8; ++side) {
        EXPECT_EQ(flag->vertices[4 * side + 3].position.y, -1.5f);
    }
    EXPECT_EQ(flag->vertices[4 * 9].position.y, 2.5f) << "top cap";
}

TEST_F(GoalFlagTest, StandsOneUnitUpTheGoalsAxisAndFollowsTheGoal) {
    Transform board;
    board.local = MatrixRotationX(0.3f) * MatrixTranslation(0, 2, 0);
    board.UpdateWorldFromLocal();
    const Matrix goalLocal = MatrixRotationZ(0.4f) * MatrixTranslation(-3, 0.5f, 4);
    Actor* goal = CreateActor(static_cast<uint8_t>(ActorType::GOAL_POINT), &goalLocal.m[0][0], &board, "");
    ASSERT_EQ(goal, GoalPoint::Instance);
    // Nothing in the test joins the two actors; creating the goal is what links the waiting flag
    // to it.
    EXPECT_EQ(flag->parent, goal);

    auto expectOnGoal = [&] {
        // Row 1 of the world matrix is the goal's y axis, so the expected point leans with the
        // goal.
        const Vector3 expected = goal->world.Translation() + goal->world.Row(1);
        const Vector3 actual = flag->world.Translation();
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    };
    expectOnGoal();

    // Another level puts the goal elsewhere; the board tilts.
    goal->local = MatrixTranslation(5, 1, -2);
    goal->UpdateWorldFromLocal();
    expectOnGoal();
    board.local = MatrixRotationZ(-0.2f);
    // Updating the board alone has to reach the flag two levels down, through the goal.
    board.UpdateWorldFromLocal();
    expectOnGoal();
}

} // namespace
