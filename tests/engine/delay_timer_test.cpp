/*
 * Runs one-shot delays and clocks through whole engine frames and checks them by tick count, not
 * wall time. The first frame only begins play, so counting starts with the second. A local
 * PlayState supplies the game phase, which decides whether either object advances.
 */
#include "engine/support/EngineTest.h"

#include "engine/Delay.h"
#include "engine/PlayState.h"
#include "engine/Timer.h"

#include <algorithm>

namespace {

using DelayTest = EngineTest;

// Compares addresses only and never dereferences the pointer, so it can be asked about a delay
// that has already removed itself.
bool IsRegistered(const GameObject* object) {
    const GameObject::Registry& registry = GameObject::GetRegistry();
    return std::find(registry.begin(), registry.end(), object) != registry.end();
}

struct DelayCase {
    uint64_t milliseconds;
    int firingTick; // counted ticks, the first frame only begins play
};

class DelayFiringTest : public EngineTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayFiringTest, FiresOnceInItsTickAndRemovesItself) {
    const DelayCase& c = GetParam();
    int firedAtTick = 0;
    int fired = 0;
    int tick = 0;
    auto* delay = new Delay(
        [&] {
            firedAtTick = tick;
            ++fired;
        },
        c.milliseconds);
    RunFrames(1);
    // Five ticks past the due one would expose a second firing. The check before each frame
    // expects the object gone once the frame it fired in has ended.
    for (tick = 1; tick <= c.firingTick + 5; ++tick) {
        EXPECT_EQ(IsRegistered(delay), firedAtTick == 0);
        RunFrames(1);
    }
    EXPECT_EQ(firedAtTick, c.firingTick);
    EXPECT_EQ(fired, 1);
}

// The expected tick is the whole sixtieths of a second in the delay plus two: 17 ms is 1.02 ticks,
// giving 1 + 2 = 3, while 16 ms is 0.96, giving 0 + 2 = 2.
INSTANTIATE_TEST_SUITE_P(Milliseconds, DelayFiringTest,
                         ::testing::Values(DelayCase{500, 32}, DelayCase{0, 2}, DelayCase{16, 2},
                                           DelayCase{17, 3}, DelayCase{3000, 182}));

TEST_F(DelayTest, FrozenWhileThePauseMenuOrItsSettingsAreOpenThenResumes) {
    PlayState play;
    play.phase = GamePhase::PLAYING;
    bool fired = false;
    new Delay([&] { fired = true; }, 500);
    RunFrames(1 + 20);
    for (GamePhase frozen : {GamePhase::PAUSED, GamePhase::PAUSE_SETTINGS}) {
        play.phase = frozen;
        RunFrames(100);
        EXPECT_FALSE(fired);
    }
    play.phase = GamePhase::PLAYING;
    // The 20 ticks before the pause and these 11 make 31, one short of the 32 that 500 ms takes,
    // so no frozen frame may have counted.
    RunFrames(11);
    EXPECT_FALSE(fired);
    RunFrames(1);
    EXPECT_TRUE(fired);
}

TEST_F(DelayTest, EmptyCallableNeverFires) {
    auto* delay = new Delay(nullptr, 0);
    RunFrames(10);
    EXPECT_TRUE(IsRegistered(delay));
    EXPECT_EQ(delay->ticksCounted, 9u);
}

using TimerTest = EngineTest;

TEST_F(TimerTest, CountdownStopsAtExactlyZero) {
    auto* timer = new Timer();
    timer->time = timer->initialTime = 0.09f; // 5.4 frames
    timer->running = true;
    RunFrames(1);
    int ticks = 0;
    // Five ticks leave about 0.0067 s, less than one tick, so the sixth has to clamp to zero. The
    // limit of 100 ends the loop should the timer never stop.
    while (timer->running && ticks < 100) {
        RunFrames(1);
        ++ticks;
        EXPECT_GE(timer->time, 0.0f);
    }
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(timer->time, 0.0f);
    EXPECT_FALSE(timer->running);
    RunFrames(3);
    EXPECT_EQ(timer->time, 0.0f);
}

TEST_F(TimerTest, CountsUpWhenNotCountingDown) {
    auto* timer = new Timer();
    timer->countDown = 0;
    timer->running = true;
    RunFrames(1 + 60);
    EXPECT_NEAR(timer->time, 1.0f, 1e-5f);
    EXPECT_TRUE(timer->running);
}

struct TimerPhaseCase {
    GamePhase phase;
    bool runs;
};

class TimerPhaseTest : public EngineTest, public ::testing::WithParamInterface<TimerPhaseCase> {};

TEST_P(TimerPhaseTest, ThePauseMenuAndItsSettingsStopTheClock) {
    PlayState play;
    play.phase = GetParam().phase;
    auto* timer = new Timer();
    timer->time = 60.0f;
    timer->running = true;
    RunFrames(1 + 30);
    // Thirty ticks are half a second.
    EXPECT_NEAR(timer->time, GetParam().runs ? 59.5f : 60.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Phases, TimerPhaseTest,
                         ::testing::Values(TimerPhaseCase{GamePhase::PLAYING, true},
                                           TimerPhaseCase{GamePhase::PAUSED, false},
                                           TimerPhaseCase{GamePhase::PAUSE_SETTINGS, false},
                                           TimerPhaseCase{GamePhase::STAGE_CLEARED, true}));

} // namespace
