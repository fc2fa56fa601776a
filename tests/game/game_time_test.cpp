// The flow's waits are counted in ticks of game time, so they last as long whatever the display
// draws: at 20 frames a second (three ticks a pass) they take the ticks they take at 60, and as
// many seconds of the drawn clock.
#include "game/support/GameFlowTest.h"

#include "ui/ScreenEvents.h"
#include "ui/StageClearedCanvas.h"
#include "ui/TitleScreen.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// A moment between two ticks: the ticks run before it, and the scripted clock then.
struct Moment {
    uint64_t tick = 0;
    int64_t clock = 0;
};

// How long a wait took: in ticks, and in seconds of the scripted clock the frames are drawn by.
struct Wait {
    uint64_t ticks = 0;
    double seconds = 0;
};

Wait Between(const Moment& from, const Moment& to) {
    return {to.tick - from.tick, static_cast<double>(to.clock - from.clock) * 1e-9};
}

struct FlowWaits {
    Wait intro;       // "新しいゲーム" clicked to play
    Wait clock;       // play to the end of the countdown
    Wait retry;       // "リトライ" to play
    Wait clearResult; // the goal to the stage-cleared screen
    Wait cutIn;       // the next-stage hotspot to the next stage's intro
    Wait nextIntro;   // that intro to play
};

class GameTime : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        phases.clear();
        window.beforeTick = [this] { NotePhase(); };
    }

    Moment Now() { return {window.ticksRun, host.NowNanoseconds()}; }
    void NotePhase() {
        if (phases.empty() || phases.back().first != game->phase) {
            phases.emplace_back(game->phase, Now());
        }
    }
    // When the phase last began.
    Moment Began(GamePhase phase) {
        for (auto it = phases.rbegin(); it != phases.rend(); ++it) {
            if (it->first == phase) {
                return it->second;
            }
        }
        ADD_FAILURE() << "phase " << int(phase) << " never began";
        return {};
    }
    // Runs passes until the condition holds between two ticks (it is checked before every tick,
    // so the moment is exact whatever the frame rate); that moment.
    Moment When(const std::function<bool()>& condition) {
        std::optional<Moment> at;
        window.beforeTick = [&] {
            NotePhase();
            if (!at && condition()) {
                at = Now();
            }
        };
        for (int pass = 0; !at && pass < 5000; ++pass) {
            RunFrames(1);
        }
        window.beforeTick = [this] { NotePhase(); };
        EXPECT_TRUE(at) << "never happened";
        return at.value_or(Now());
    }
    std::function<bool()> InPhase(GamePhase phase) {
        return [this, phase] { return game->phase == phase; };
    }

    // A new game from the title to play, left to run out of time; a retry, a clear, and the next
    // stage. Events other than the first click are raised between passes, which is between ticks.
    FlowWaits MeasureFlow() {
        FlowWaits waits;
        ReachTitle();
        Click(*TitleScreen::Get()->GetGui<Gui>("new-game"));
        const Moment play = When(InPhase(GamePhase::PLAYING));
        waits.intro = Between(Began(GamePhase::STAGE_INTRO), play);
        waits.clock = Between(play, When(InPhase(GamePhase::TIME_UP)));

        const Moment retry = Now();
        GetScreenEvents().retry();
        waits.retry = Between(retry, When(InPhase(GamePhase::PLAYING)));

        const Moment goal = Now();
        game->CustomEvent_StageCleared();
        waits.clearResult = Between(goal, When([] { return Shown<StageClearedCanvas>() != nullptr; }));

        const Moment next = Now();
        GetScreenEvents().nextGame();
        const Moment nextIntro = When(InPhase(GamePhase::STAGE_INTRO));
        waits.cutIn = Between(next, nextIntro);
        waits.nextIntro = Between(nextIntro, When(InPhase(GamePhase::PLAYING)));
        return waits;
    }

    std::vector<std::pair<GamePhase, Moment>> phases;
};

TEST_F(GameTime, TheFlowsWaitsTakeAsLongAtTwentyFramesPerSecondAsAtSixty) {
    const FlowWaits at60 = MeasureFlow();
    ASSERT_FALSE(HasFailure());
    // What the rules give at one tick a pass: the camera's 52-tick move and two 3000 ms delays; a
    // 60-second countdown; 3000, 2000 and 2900 ms delays (a delay of d ticks fires in its
    // (d + 2)-th tick).
    EXPECT_NEAR(double(at60.intro.ticks), 52 + 182 + 182, 3);
    EXPECT_NEAR(double(at60.clock.ticks), 3600, 2);
    EXPECT_NEAR(double(at60.retry.ticks), 182, 2);
    EXPECT_NEAR(double(at60.clearResult.ticks), 122, 2);
    EXPECT_NEAR(double(at60.cutIn.ticks), 176, 2);
    EXPECT_NEAR(double(at60.nextIntro.ticks), 182, 2);

    StartAgain();
    DrawAt(20);
    const FlowWaits at20 = MeasureFlow();
    const std::pair<const char*, Wait FlowWaits::*> waits[] = {
        {"intro", &FlowWaits::intro},  {"countdown", &FlowWaits::clock},
        {"retry", &FlowWaits::retry},  {"clear result", &FlowWaits::clearResult},
        {"cut-in", &FlowWaits::cutIn}, {"next stage's intro", &FlowWaits::nextIntro},
    };
    for (const auto& [name, wait] : waits) {
        EXPECT_EQ((at20.*wait).ticks, (at60.*wait).ticks) << name;
        // On the drawn clock too: a moment is noted at the start of its pass, a 20th of a second.
        EXPECT_NEAR((at60.*wait).seconds, double((at60.*wait).ticks) / 60.0, 1e-3) << name;
        EXPECT_NEAR((at20.*wait).seconds, double((at20.*wait).ticks) / 60.0, 0.05 + 1e-3) << name;
    }
    EXPECT_GT(at20.clock.seconds, 59.9) << "the countdown takes a minute of the drawn clock";
}

} // namespace
