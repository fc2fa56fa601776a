/*
 * Drives the game through its phases, from the title into play and out again by pause, goal or
 * time up, and checks the phase, countdown, input flags, screens and sounds on the way. A test
 * first reaches the title or play, then acts through keys, clicks and screen events, or sets
 * fields such as the timer's time directly to skip a long wait. RunFrames then steps a fixed
 * number of frames, while RunUntil counts the frames until a condition holds, and that count is
 * compared with the schedule; a negative count is treated as failure. The timings rest on 60
 * frames a second, so changing a delay in the game means changing the counts here. Stage, camera
 * and engine state are reached through globals that the game and the tests share.
 */
#include "game/support/GameFlowTest.h"

#include "engine/EngineState.h"
#include "engine/Timer.h"
#include "platform/ShiftJis.h"
#include "render/Camera.h"
#include "render/Particle.h"
#include "stage/Stage.h"
#include "ui/Canvas_InfoBoard.h"
#include "ui/Canvas_Settings.h"
#include "ui/Congratulation.h"
#include "ui/CutInAnimationCanvas.h"
#include "ui/GuideText.h"
#include "ui/PauseMenu.h"
#include "ui/StageClearedCanvas.h"
#include "ui/TimesUpCanvas.h"
#include "ui/TitleScreen.h"
#include "world/XModel.h"

#include <map>
#include <set>

namespace {

using GameFlow = GameFlowTest;

// Judges a whole screen by its first gui, and takes a screen without guis as hidden. The emptiness
// test must come first, since front() on an empty list is undefined. The screen itself must not be
// null.
bool Visible(Canvas* screen) {
    return !screen->guis.empty() && screen->guis.front().gui->visible;
}

TEST_F(GameFlow, NewGameFromTheTitleEntersTheStageOnSchedule) {
    game->saveData.stage = 0;
    ReachTitle();
    TitleScreen* title = TitleScreen::Get();
    Click(*title->GetGui<Gui>("new-game"));
    ASSERT_EQ(game->phase, GamePhase::STAGE_INTRO);
    EXPECT_EQ(game->saveData.stage, 0);
    EXPECT_FALSE(title->guis.front().gui->visible);
    EXPECT_TRUE(title->slideOut);
    EXPECT_TRUE(Played(Sound::kStageMusic));
    EXPECT_FALSE(Camera::Instance->inputEnabled);
    EXPECT_FALSE(Stage::Instance->inputEnabled);

    // Camera start move, then the guide text; three seconds later the info board and the countdown;
    // three seconds after that, play.
    const int toGuide = RunUntil([] { return CountOf<GuideText>() == 1; });
    EXPECT_NEAR(toGuide, 52, 1);
    // No countdown exists during the guide text, so the next wait can use the timer's appearance
    // as its signal.
    EXPECT_EQ(game->timer, nullptr);
    const int toBoard = RunUntil([this] { return game->timer != nullptr; });
    // A delay of d frames fires in its (d + 2)-th tick; a delay that ends earlier in the same frame
    // shifts the registry walk and costs the later ones a tick.
    EXPECT_NEAR(toBoard, 182, 1);
    EXPECT_EQ(CountOf<Canvas_InfoBoard>(), 1);
    EXPECT_FALSE(game->timer->running);
    EXPECT_FLOAT_EQ(game->timer->time, 60.0f);
    EXPECT_EQ(game->phase, GamePhase::STAGE_INTRO);
    const int toPlay = RunUntil([this] { return game->phase == GamePhase::PLAYING; });
    // Three seconds are 180 frames, and the two extra ticks described above make 182. Each
    // RunUntil starts its own count, so this one runs from the frame in which the timer appeared.
    EXPECT_NEAR(toPlay, 182, 2);
    EXPECT_TRUE(game->timer->running);
    EXPECT_TRUE(Stage::Instance->inputEnabled);
    EXPECT_TRUE(Camera::Instance->inputEnabled);
}

// Reduces a map to its sorted keys, so that the mesh and hull maps can be compared although their
// values have different types.
std::set<std::string> KeysOf(const auto& map) {
    std::set<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.insert(key);
    }
    return keys;
}

// Meshes and hulls are kept per model file, with a count of the actors using each. A file named by
// three actors of the stage must show up once, with three users.
TEST_F(GameFlow, AStagesModelsShareOneMeshAndHullPerFileUntilTheStageIsDropped) {
    constexpr uint32_t kLevel = 5;
    ReachTitle();
    game->saveData.stage = kLevel;
    game->CustomEvent_Hovered_StageSelect(kLevel); // shows it on the title
    GetScreenEvents().startStage();
    EnterPlay(kLevel);

    std::map<std::string, uint32_t> actorsPerFile;
    for (Actor* actor : Stage::Instance->levelActors[kLevel]) {
        // The cast leaves out level actors that are not models, as they have no model file to
        // count.
        if (auto* model = dynamic_cast<XModel*>(actor)) {
            ++actorsPerFile[model->entry.modelPath];
        }
    }
    // These two conditions keep the test meaningful: with a single file, or with no file used
    // twice, the checks below would pass without any sharing. They depend on the data of level 5.
    ASSERT_GT(actorsPerFile.size(), 1u);
    ASSERT_TRUE(std::any_of(actorsPerFile.begin(), actorsPerFile.end(), [](const auto& f) {
        return f.second > 1;
    })) << "the stage names some file more than once";
    std::set<std::string> others; // the ball's
    for (const std::string& path : KeysOf(meshes.meshes)) {
        // Whatever is loaded but not named by a level actor belongs to something outside the stage
        // and must survive when the stage is dropped.
        if (!actorsPerFile.contains(path)) {
            others.insert(path);
        }
    }
    for (const auto& [path, actors] : actorsPerFile) {
        EXPECT_TRUE(meshes.meshes.contains(path)) << path;
        EXPECT_EQ(meshes.users.at(path), actors) << path;
    }
    EXPECT_EQ(meshes.meshes.size(), actorsPerFile.size() + others.size());
    EXPECT_EQ(KeysOf(meshes.hullJobs), KeysOf(meshes.meshes));

    // Another stage started: the dropped level's actors go over the next frames, and their files with them.
    game->saveData.stage = 0;
    Stage::Instance->LoadLevel(0);
    Stage::Instance->MinimalizeData();
    // The actors are removed by queued tasks, so their meshes are still there right after
    // MinimalizeData. The queue has to run empty before the maps are compared.
    ASSERT_GE(RunUntil([] { return GetTaskQueue().empty(); }), 0);
    // Equality also requires that stage 0, now loaded, brings no model file beyond those in
    // others. Giving that stage a model of its own would break this check.
    EXPECT_EQ(KeysOf(meshes.meshes), others);
    EXPECT_EQ(KeysOf(meshes.hullJobs), others);
}

// Losing focus mutes the output but leaves the voice running, so regaining it only has to lift the
// mute and need not start the music again.
TEST_F(GameFlow, SoundFallsSilentWhileTheWindowHasNoFocus) {
    ReachTitle();
    ASSERT_TRUE(audio.voices[Sound::kTitleMusic].playing);
    EXPECT_FALSE(audio.muted);
    host.Focus(false);
    RunFrames(1);
    EXPECT_TRUE(audio.muted);
    EXPECT_TRUE(audio.voices[Sound::kTitleMusic].playing) << "the music plays on, unheard";
    host.Focus(true);
    RunFrames(1);
    EXPECT_FALSE(audio.muted);
}

TEST_F(GameFlow, CursorFollowsThePhaseAndTheLeftButton) {
    ReachPlay();
    RunFrames(1);
    EXPECT_EQ(host.shownCursor, game->cursors[CursorKind::HAND_OPEN]);
    host.Press(vk::LeftButton);
    RunFrames(1);
    EXPECT_EQ(host.shownCursor, game->cursors[CursorKind::HAND_HOLD]);
    // The left button is still down from the step before, and the held hand depends on that.
    // Setting the phase directly avoids playing through to it.
    game->phase = GamePhase::STAGE_INTRO;
    RunFrames(1);
    EXPECT_EQ(host.shownCursor, game->cursors[CursorKind::HAND_HOLD_IN_MOVIE]);
    game->phase = GamePhase::TIME_UP;
    RequestCursor(CursorKind::MOUSE_HAND);
    RunFrames(1);
    EXPECT_EQ(host.shownCursor, game->cursors[CursorKind::MOUSE_HAND])
        << "outside the stage, the menus' choice";
}

TEST_F(GameFlow, EscapePausesOpensAndClosesSettingsAndResumes) {
    ReachPlay();
    ReleaseKey(vk::Escape);
    ASSERT_EQ(game->phase, GamePhase::PAUSED);
    EXPECT_EQ(game->phaseBeforePause, GamePhase::PLAYING);
    EXPECT_TRUE(Visible(PauseMenu::Get()));
    EXPECT_FALSE(Stage::Instance->inputEnabled);
    EXPECT_FALSE(Camera::Instance->inputEnabled);
    // Compared exactly further down, not within a tolerance, because a paused countdown must not
    // move by even one frame's step.
    const float paused = game->timer->time;
    RunFrames(30);
    EXPECT_EQ(game->timer->time, paused) << "the countdown stops in the pause menu";

    GetScreenEvents().openSettings();
    ASSERT_EQ(game->phase, GamePhase::PAUSE_SETTINGS);
    EXPECT_TRUE(Visible(Canvas_Settings::Get()));
    EXPECT_FALSE(Visible(PauseMenu::Get()));
    RunFrames(30);
    EXPECT_EQ(game->timer->time, paused) << "and behind the settings opened from it";

    // Escape goes back one screen at a time: from the settings to the pause menu, then from there
    // to play. One press must not do both.
    ReleaseKey(vk::Escape);
    ASSERT_EQ(game->phase, GamePhase::PAUSED);
    EXPECT_TRUE(Visible(PauseMenu::Get()));
    EXPECT_FALSE(Visible(Canvas_Settings::Get()));

    ReleaseKey(vk::Escape);
    ASSERT_EQ(game->phase, GamePhase::PLAYING);
    EXPECT_FALSE(Visible(PauseMenu::Get()));
    EXPECT_TRUE(Stage::Instance->inputEnabled);
    EXPECT_TRUE(Camera::Instance->inputEnabled);
}

TEST_F(GameFlow, EscapeDoesNothingOutsideTitlePlayPauseAndSettings) {
    ReachPlay();
    for (GamePhase phase :
         {GamePhase::STAGE_INTRO, GamePhase::STAGE_CLEARED, GamePhase::CONGRATULATION, GamePhase::TIME_UP}) {
        game->phase = phase;
        // A stopped clock with 30 seconds left cannot run out and change the phase itself while
        // the key is handled.
        game->timer->running = false;
        game->timer->time = 30.0f;
        ReleaseKey(vk::Escape);
        EXPECT_EQ(game->phase, phase) << static_cast<int>(phase);
        // Counts menus that exist, shown or hidden. This works because nothing earlier in the test
        // has paused the game.
        EXPECT_EQ(CountOf<PauseMenu>(), 0) << static_cast<int>(phase);
    }
}

TEST_F(GameFlow, GoalShowsTheClearTimeTwoSecondsLater) {
    ReachPlay();
    // With 12.3 of 60 seconds left, 47.7 have passed. The screen says 47, so the fraction is
    // dropped, not rounded.
    game->timer->time = 12.3f;
    game->CustomEvent_StageCleared();
    EXPECT_EQ(game->phase, GamePhase::STAGE_CLEARED);
    EXPECT_FALSE(game->timer->running);
    EXPECT_FALSE(Stage::Instance->inputEnabled);
    EXPECT_FALSE(Camera::Instance->inputEnabled);
    EXPECT_FALSE(audio.voices[Sound::kStageMusic].playing) << "music stopped";

    const int frames = RunUntil([] { return CountOf<StageClearedCanvas>() == 1; });
    // Two seconds are 120 frames, plus the two ticks a delay takes on top.
    EXPECT_NEAR(frames, 122, 2);
    FontGui* text = StageClearedCanvas::Get()->GetGui<FontGui>("text-clear-time");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, Sjis("クリアタイム:47秒"));
    EXPECT_EQ(Particle::Bursts.size(), 1u);
    EXPECT_TRUE(PlayedEffect(Sound::kStageClearedEffect));
    EXPECT_EQ(Camera::Instance->mode, 4) << "the close-up of the flag";
    EXPECT_EQ(game->phase, GamePhase::STAGE_CLEARED);
}

TEST_F(GameFlow, ReturningToTheTitleAfterAClearMovesOnOneStage) {
    ReachPlay();
    game->saveData.stage = 3;
    game->CustomEvent_StageCleared();
    // 125 frames outlast the delay of about 122 before the clear screen, so the screen is up when
    // the return is asked for.
    RunFrames(125);
    GetScreenEvents().returnToTitle();
    EXPECT_EQ(game->phase, GamePhase::STAGE_CLEARED) << "the phase waits for the iris";
    const int frames = RunUntil([this] { return game->phase == GamePhase::TITLE; });
    EXPECT_NEAR(frames, 33, 1);
    // The stage moves on from 3 to 4 as part of the return to the title, not at the goal itself.
    EXPECT_EQ(game->saveData.stage, 4);
    EXPECT_EQ(game->shownLevel, 4);
    EXPECT_TRUE(Visible(TitleScreen::Get()));
    EXPECT_EQ(TitleScreen::Get()->slideStep, 0);
    EXPECT_FALSE(Visible(StageClearedCanvas::Get()));
    EXPECT_FALSE(game->timer->running);
    // Input and the title music come back later than the phase, so they need a wait of their own.
    ASSERT_GE(RunUntil([this] { return Engine().inputAllowed && Played(Sound::kTitleMusic); }, 200), 0);
}

TEST_F(GameFlow, ReturningFromTimeUpKeepsTheStage) {
    ReachPlay();
    game->saveData.stage = 3;
    game->timer->time = 0.0f;
    // One frame lets the clock run out and change the phase, and the next runs the queued task
    // that brings up the screen.
    RunFrames(2);
    ASSERT_EQ(game->phase, GamePhase::TIME_UP);
    GetScreenEvents().returnToTitle();
    ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::TITLE; }), 0);
    EXPECT_EQ(game->saveData.stage, 3);
}

TEST_F(GameFlow, ClearingTheLastStageCongratulatesWithPaperShowers) {
    ReachPlay();
    // Stages count from 0, so 7 is the last of eight. Clearing it leads to the congratulation
    // instead of the usual clear screen.
    game->saveData.stage = 7;
    game->CustomEvent_StageCleared();
    const int frames = RunUntil([this] { return game->phase == GamePhase::CONGRATULATION; });
    ASSERT_NEAR(frames, 122, 2);
    EXPECT_EQ(game->saveData.allCleared, 1);
    EXPECT_TRUE(Visible(Congratulation::Get()));
    EXPECT_EQ(CountOf<StageClearedCanvas>(), 0);
    RunFrames(1);
    EXPECT_EQ(Particle::Bursts.size(), 1u) << "a shower at once";
    // The first shower came in the frame before. 89 more frames must add none, and the 90th brings
    // the second.
    RunFrames(89);
    EXPECT_EQ(Particle::Bursts.size(), 1u);
    RunFrames(1);
    EXPECT_EQ(Particle::Bursts.size(), 2u) << "and every 90 frames";

    GetScreenEvents().returnToTitle();
    ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::TITLE; }), 0);
    // There is no stage after 7, so returning to the title must leave the number as it is.
    EXPECT_EQ(game->saveData.stage, 7);
    EXPECT_FALSE(Visible(Congratulation::Get()));
}

TEST_F(GameFlow, SixtySecondsOfPlayRunOutTheClock) {
    ReachPlay();
    // 60 seconds at 60 frames each are 3600 frames, and the limit of 4000 leaves room for a late
    // end to show up as a wrong count instead of a timeout.
    const int frames = RunUntil([this] { return game->phase == GamePhase::TIME_UP; }, 4000);
    EXPECT_NEAR(frames, 3600, 2);
    EXPECT_EQ(CountOf<TimesUpCanvas>(), 0) << "the screen comes with the queued task";
    RunFrames(1);
    EXPECT_TRUE(Visible(TimesUpCanvas::Get()));
    EXPECT_FALSE(Stage::Instance->inputEnabled);
    EXPECT_FALSE(Camera::Instance->inputEnabled);
    EXPECT_TRUE(PlayedEffect(Sound::kTimeUpEffect)) << "the whistle";
}

TEST_F(GameFlow, RetryAfterTimeUpResetsAtOnceAndPlaysThreeSecondsLater) {
    ReachPlay();
    // Tilt and yaw get values other than zero, so that the zeros checked after the retry prove a
    // reset.
    Stage::Instance->tiltX = 0.4f;
    Stage::Instance->yaw = 1.0f;
    game->timer->time = 0.0f;
    RunFrames(2);
    ASSERT_EQ(game->phase, GamePhase::TIME_UP);
    // Kept only to compare addresses. Retry replaces the timer, so nothing may be read through
    // this pointer afterwards.
    Timer* old = game->timer;

    GetScreenEvents().retry();
    EXPECT_EQ(game->phase, GamePhase::STAGE_INTRO);
    EXPECT_NE(game->timer, old) << "a new countdown";
    EXPECT_FLOAT_EQ(game->timer->time, 60.0f);
    EXPECT_FALSE(game->timer->running);
    EXPECT_EQ(Stage::Instance->tiltX, 0.0f);
    EXPECT_EQ(Stage::Instance->yaw, 0.0f);
    EXPECT_FALSE(Visible(TimesUpCanvas::Get()));
    EXPECT_NEAR(RunUntil([this] { return game->phase == GamePhase::PLAYING; }), 182, 2);
}

TEST_F(GameFlow, NextStageWaitsForTheCutInThenEntersTheFollowingStage) {
    ReachPlay();
    game->saveData.stage = 1;
    game->CustomEvent_StageCleared();
    RunFrames(125);
    GetScreenEvents().nextGame();
    EXPECT_EQ(game->phase, GamePhase::STAGE_CLEARED);
    const int frames = RunUntil([this] { return game->phase == GamePhase::STAGE_INTRO; });
    // The phase stays STAGE_CLEARED for the length of the cut-in, and only then do the new stage
    // number and the intro take effect.
    EXPECT_NEAR(frames, 176, 2);
    EXPECT_EQ(game->saveData.stage, 2);
    EXPECT_FALSE(Visible(StageClearedCanvas::Get()));
    EXPECT_FALSE(game->timer->running);
    EXPECT_NEAR(RunUntil([this] { return game->phase == GamePhase::PLAYING; }), 182, 2);
}

TEST_F(GameFlow, NextStageActsOnlyAfterAClear) {
    ReachPlay();
    GetScreenEvents().nextGame();
    // A cut-in takes about 176 frames, so 200 are enough for a wrongly accepted request to show
    // its effect, and far too few for the countdown to end.
    RunFrames(200);
    EXPECT_EQ(game->saveData.stage, 0);
    EXPECT_EQ(game->phase, GamePhase::PLAYING);
}

// Once "タイトルに戻る" has acted, the other hotspots of the same screen take no click while the iris
// closes: "次のステージ" would skip a stage, "リトライ" would start the clock over the title.
TEST_F(GameFlow, AResultScreenTakesNoSecondClickWhileTheIrisCloses) {
    struct Case {
        const char* name;
        bool cleared; // the stage-cleared screen, else time up
        const char* backToTitle;
        const char* other;
        // A clear moves on from 3 to 4 once; 5 would mean that the second click had counted too.
        // Time up leaves 3 unchanged.
        uint8_t stageAtTitle;
    };
    const Case cases[] = {
        {"clear, then next", true, "title", "next", 4},
        {"clear, then retry", true, "title", "retry", 4},
        {"time up, then retry", false, "back-to-title", "retry", 3},
    };
    // Play is reached once for all cases. Each pass must therefore end in play again, which is
    // what starting the stage at the end of the loop is for.
    ReachPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->saveData.stage = 3;
        if (c.cleared) {
            game->CustomEvent_StageCleared();
            ASSERT_GE(RunUntil([] { return Shown<StageClearedCanvas>() != nullptr; }, 200), 0);
        } else {
            game->timer->time = 0.0f;
            ASSERT_GE(RunUntil([] { return Shown<TimesUpCanvas>() != nullptr; }, 10), 0);
        }
        // The cast gives both branches of the conditional a common type; without it, two unrelated
        // screen pointers would not compile.
        Canvas* screen = c.cleared ? static_cast<Canvas*>(StageClearedCanvas::Get()) : TimesUpCanvas::Get();
        Click(*screen->GetGui<Gui>(c.backToTitle));
        // No frames are awaited between the two clicks by the test, so the second arrives before
        // the phase has changed to TITLE.
        Click(*screen->GetGui<Gui>(c.other));
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::TITLE; }, 100), 0);
        // A cut-in of about 176 frames followed by a countdown of about 182 makes 358, so 400
        // frames would reveal even the slowest effect of the second click.
        RunFrames(400);
        EXPECT_EQ(game->phase, GamePhase::TITLE);
        EXPECT_EQ(game->saveData.stage, c.stageAtTitle);
        EXPECT_FALSE(game->timer->running) << "no clock over the title";
        EXPECT_EQ(CountOf<CutInAnimationCanvas>(), 0) << "no cut-in";
        EXPECT_TRUE(Engine().inputAllowed) << "the title takes input again";

        GetScreenEvents().startStage();
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::PLAYING; }, 1000), 0);
    }
}

// "セーブしてタイトルに戻る" hides the pause menu at once; Escape must not bring it back over the closing
// iris.
TEST_F(GameFlow, NoPauseWhileThePauseMenuReturnsToTheTitle) {
    ReachPlay();
    ReleaseKey(vk::Escape);
    ASSERT_EQ(game->phase, GamePhase::PAUSED);
    Click(*PauseMenu::Get()->GetGui<Gui>("quit"));
    // Pressed after the click but before the title is reached, while the menu is already hidden.
    // Only PAUSED is ruled out here, as the phase during the closing iris is not what this test
    // fixes.
    ReleaseKey(vk::Escape);
    EXPECT_NE(game->phase, GamePhase::PAUSED);
    ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::TITLE; }, 100), 0);
    // Another second on the title gives a late pause the chance to appear.
    RunFrames(60);
    EXPECT_EQ(game->phase, GamePhase::TITLE);
    EXPECT_FALSE(Visible(PauseMenu::Get()));
}

} // namespace
