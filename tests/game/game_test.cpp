/*
 * Checks that queued tasks run one per frame in every listed phase except the two paused ones,
 * where the game counts as frozen, and that the global game pointer is cleared with its object.
 */
#include "engine/support/EngineTest.h"

#include "game/Game.h"
#include "render/support/RecordingDevice.h"

namespace {

// One flag serves both checks: a phase that does not drain tasks must also report the game as
// frozen.
struct PhaseCase {
    GamePhase phase;
    bool drains;
};

// The congratulation phase makes paper showers: a device to build them on.
class GameTaskTest : public EngineTest, public ::testing::WithParamInterface<PhaseCase> {
protected:
    ScopedRecordingDevice gpu;
};

TEST_P(GameTaskTest, DrainsOneTaskPerFrameUnlessPaused) {
    auto* game = new Game();
    EXPECT_EQ(Game::Instance, game);
    game->phase = GetParam().phase;
    int ran = 0;
    // Five tasks for three counted frames leave two waiting, so a count of 3 shows the per-frame
    // limit and not an emptied queue.
    for (int i = 0; i < 5; ++i) {
        AddTask([&ran] { ++ran; });
    }
    RunFrames(1 + 3); // the first frame only begins play
    EXPECT_EQ(ran, GetParam().drains ? 3 : 0);
    EXPECT_EQ(IsGameFrozen(), !GetParam().drains);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, GameTaskTest,
    ::testing::Values(PhaseCase{GamePhase::TITLE, true}, PhaseCase{GamePhase::STAGE_INTRO, true},
                      PhaseCase{GamePhase::PLAYING, true}, PhaseCase{GamePhase::PAUSED, false},
                      PhaseCase{GamePhase::PAUSE_SETTINGS, false}, PhaseCase{GamePhase::STAGE_CLEARED, true},
                      PhaseCase{GamePhase::CONGRATULATION, true}, PhaseCase{GamePhase::TIME_UP, true}));

TEST(GameInstanceTest, ClearedWhenTheGameIsDeleted) {
    new Game();
    ASSERT_NE(Game::Instance, nullptr);
    GameObject::DestroyAll();
    EXPECT_EQ(Game::Instance, nullptr);
    // With no game left, the frozen check must still answer, and answer false.
    EXPECT_FALSE(IsGameFrozen());
}

} // namespace
