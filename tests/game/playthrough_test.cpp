// A whole game as a player plays it, in one process: a fresh save, "新しいゲーム" clicked on the
// title, every stage cleared with the mouse alone (the stage tests' route pilot holding the left
// button and moving the cursor), the next-stage hotspot clicked after each clear, the
// congratulation, back to the title and "終了する"; then the save file the exit wrote. The same
// game, its input given back tick by tick, plays out bit for bit alike at 20 and 7 drawn frames a
// second.
#include "game/support/GameFlowTest.h"

#include "engine/EngineState.h"
#include "engine/ExitSave.h"
#include "engine/RunGame.h"
#include "engine/Timer.h"
#include "render/Camera.h"
#include "stage/Stage.h"
#include "stage/support/RoutePilot.h"
#include "storage/VC_Obj.h"
#include "ui/Canvas_Settings.h"
#include "ui/Congratulation.h"
#include "ui/PauseMenu.h"
#include "ui/StageClearedCanvas.h"
#include "ui/TitleScreen.h"
#include "world/Pibo.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>

namespace {

constexpr int kTicksPerSecond = 60;
constexpr int kStageTicks = 60 * kTicksPerSecond;

// What a run shows of one stage: the ticks of play up to the goal, and the ball and the countdown
// in the tick that reached it.
struct StageResult {
    uint8_t stage = 0;
    uint64_t playTicks = 0;
    Vector3 ball;
    float timeLeft = 0;

    friend bool operator==(const StageResult&, const StageResult&) = default;
};

void PrintTo(const StageResult& r, std::ostream* out) {
    *out << "stage " << int(r.stage) << ": " << r.playTicks << " ticks, ball (" << r.ball.x << ", "
         << r.ball.y << ", " << r.ball.z << "), " << r.timeLeft << " s left";
}

// Where a run ended: the ticks run, and the state the ball, the board, the camera, the game mode
// and every widget were left in.
struct EndState {
    uint64_t ticks = 0;
    Matrix ball;
    Vector3 velocity;
    Matrix board;
    Vector3 eye;
    GamePhase phase = GamePhase::TITLE;
    SaveData saveData{};
    size_t objects = 0;
    std::vector<float> widgets; // place, size, turn, colour and whether shown, in registry order

    friend bool operator==(const EndState& a, const EndState& b) {
        return a.ticks == b.ticks && std::memcmp(&a.ball, &b.ball, sizeof(Matrix)) == 0 &&
               a.velocity == b.velocity && std::memcmp(&a.board, &b.board, sizeof(Matrix)) == 0 &&
               a.eye == b.eye && a.phase == b.phase &&
               std::memcmp(&a.saveData, &b.saveData, sizeof(SaveData)) == 0 && a.objects == b.objects &&
               a.widgets == b.widgets;
    }
};

void PrintTo(const EndState& e, std::ostream* out) {
    const Vector3 p = e.ball.Translation();
    *out << e.ticks << " ticks, ball at (" << p.x << ", " << p.y << ", " << p.z << "), phase " << int(e.phase)
         << ", stage " << int(e.saveData.stage) << ", " << e.objects << " objects, " << e.widgets.size() / 11
         << " widgets";
}

class Playthrough : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // The program's loop fits the viewport to the client area when it takes over for the quit.
        host.clientSize = {1920, 1080};
        ForgetRecordsEveryFrame();
        results.clear();
        playTicks = 0;
        lastPhase = GamePhase::TITLE;
    }

    // Ticks of play until the goal; -1 when the countdown ran out first.
    int Play(const std::vector<Waypoint>& route) {
        RoutePilot pilot(host, window, route);
        for (int ticks = 1; ticks <= kStageTicks + 60; ++ticks) {
            pilot.Steer(*Stage::Instance, *Pibo::Instance);
            RunFrames(1);
            if (game->phase == GamePhase::STAGE_CLEARED) {
                pilot.LetGo();
                return ticks;
            }
            if (game->phase != GamePhase::PLAYING) {
                break;
            }
        }
        pilot.LetGo();
        return -1;
    }

    // Escape, "設定", the volume one step down, "戻る", "ゲームに戻る".
    void TurnTheVolumeDownFromThePauseMenu() {
        ReleaseKey(vk::Escape);
        ASSERT_EQ(game->phase, GamePhase::PAUSED);
        Click(*PauseMenu::Get()->GetGui<Gui>("settings"));
        ASSERT_EQ(game->phase, GamePhase::PAUSE_SETTINGS);
        Click(*Canvas_Settings::Get()->GetGui<Gui>("volume-down-btn"));
        EXPECT_EQ(game->saveData.volume, 70);
        Click(*Canvas_Settings::Get()->GetGui<Gui>("text-Back"));
        ASSERT_EQ(game->phase, GamePhase::PAUSED);
        Click(*PauseMenu::Get()->GetGui<Gui>("resume"));
        ASSERT_EQ(game->phase, GamePhase::PLAYING);
    }

    // From the title through every stage, the congratulation and back to the title, at one tick a
    // pass (60 drawn frames a second).
    void PlayEveryStage() {
        const std::vector<std::vector<Waypoint>> routes = ReadRoutes();
        ReachTitle();
        ASSERT_FALSE(HasFatalFailure());
        Click(*TitleScreen::Get()->GetGui<Gui>("new-game"));

        for (uint32_t level = 0; level < Stage::kLevelCount; ++level) {
            SCOPED_TRACE(testing::Message() << "stage " << level);
            ASSERT_FALSE(routes[level].empty()) << "no route";
            ASSERT_EQ(game->saveData.stage, level);
            ASSERT_EQ(game->phase, GamePhase::STAGE_INTRO);
            EnterPlay(level);
            ASSERT_FALSE(HasFatalFailure());
            if (level == 0) {
                TurnTheVolumeDownFromThePauseMenu();
                ASSERT_FALSE(HasFatalFailure());
            }
            const int ticks = Play(routes[level]);
            ASSERT_GT(ticks, 0) << "not cleared; phase " << static_cast<int>(game->phase);
            std::printf("stage %u cleared in %.2f s\n", level, float(ticks) / kTicksPerSecond);
            if (level + 1 == Stage::kLevelCount) {
                break;
            }
            ASSERT_GE(RunUntil([] { return Shown<StageClearedCanvas>() != nullptr; }, 200), 0);
            Click(*Shown<StageClearedCanvas>()->GetGui<Gui>("next"));
            ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::STAGE_INTRO; }, 400), 0)
                << "the next-stage hotspot did not take the click";
        }

        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::CONGRATULATION; }, 200), 0);
        EXPECT_EQ(game->saveData.allCleared, 1);
        EXPECT_EQ(game->saveData.stage, 7);
        ASSERT_NE(Shown<Congratulation>(), nullptr);
        Click(*Shown<Congratulation>()->GetGui<Gui>("text"));
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::TITLE; }, 200), 0);
        ASSERT_GE(RunUntil([] { return Engine().inputAllowed; }, 400), 0);
        RunFrames(1);
        EXPECT_EQ(game->saveData.stage, 7) << "after the congratulation the title keeps the last stage";
    }

    // Called before every tick: counts the ticks that start in play and notes each stage's goal.
    void NoteStages() {
        const GamePhase phase = game->phase;
        if (phase == GamePhase::PLAYING) {
            ++playTicks;
        }
        if (lastPhase == GamePhase::PLAYING && phase == GamePhase::STAGE_CLEARED) {
            results.push_back({game->saveData.stage, playTicks, Pibo::Instance->world.Translation(),
                               game->timer != nullptr ? game->timer->time : -1.0f});
            playTicks = 0;
        }
        lastPhase = phase;
    }

    EndState End() const {
        EndState end;
        end.ticks = window.ticksRun;
        end.ball = Pibo::Instance->world;
        end.velocity = Pibo::Instance->velocity;
        end.board = Stage::Instance->world;
        end.eye = Camera::Instance->eye;
        end.phase = game->phase;
        end.saveData = game->saveData;
        ForEachObject([&end](GameObject* object) {
            ++end.objects;
            if (const auto* gui = dynamic_cast<const Gui*>(object)) {
                end.widgets.insert(end.widgets.end(), {gui->posX, gui->posY, gui->width, gui->height,
                                                       gui->scale, gui->rotation, gui->color.x, gui->color.y,
                                                       gui->color.z, gui->color.w, float(gui->visible)});
            }
        });
        return end;
    }

    // A fresh game given `input` tick by tick (each tick polls its own entry), drawn at
    // `framesPerSecond`, up to the tick the input ends with.
    EndState Replay(const std::vector<ScriptedHost::InputState>& input, int framesPerSecond) {
        StartAgain();
        DrawAt(framesPerSecond);
        std::optional<EndState> end;
        window.beforeTick = [&] {
            if (window.ticksRun == input.size()) {
                end = End();
            }
            host.SetInput(input[std::min<size_t>(window.ticksRun, input.size() - 1)]);
            window.PollInput();
            NoteStages();
        };
        while (window.ticksRun < input.size()) {
            RunFrames(1);
        }
        window.beforeTick = nullptr;
        return end.value_or(End()); // the last pass ended exactly where the input does
    }

    std::vector<StageResult> results;
    uint64_t playTicks = 0;
    GamePhase lastPhase = GamePhase::TITLE;
};

TEST_F(Playthrough, NewGameToQuitWithTheMouseAlone) {
    PlayEveryStage();
    ASSERT_FALSE(HasFatalFailure());

    Click(*TitleScreen::Get()->GetGui<Gui>("quit"));
    // The rest runs in the program's own loop and exit path, with the game mode already running.
    uint32_t presents = 0;
    host.onPresent = [&] {
        ForgetRecords();
        if (++presents > 600) {
            host.PostQuit(); // "終了する" never ended the game: end the test
        }
    };
    AddExitSave([] { WriteAllContainers(); });
    EXPECT_EQ(RunGame(host, window, nullptr, [] {}), 0);
    EXPECT_LT(presents, 600u) << "the closing fade quit the game";
    EXPECT_EQ(Game::Instance, nullptr);
    EXPECT_EQ(ReadBytes(folder / "save.PIBO"), (std::vector<unsigned char>{7, 1, 0, 0, 0, 70}));
}

// The pilot and the clicks above act between passes; at 60 drawn frames a second that is between
// ticks, so the input each tick polled is recorded there and given back to each tick at 20 and 7
// frames a second (3 and 8 ticks a pass). Every stage then takes the same ticks of play and leaves
// the ball at the goal in the same place, to the bit, and the run ends in the same state.
TEST_F(Playthrough, TheSameInputPlaysTheSameGameAtTwentyAndSevenFramesPerSecond) {
    std::vector<ScriptedHost::InputState> input;
    window.beforeTick = [&] {
        input.push_back(host.Input());
        NoteStages();
    };
    PlayEveryStage();
    ASSERT_FALSE(HasFatalFailure());
    window.beforeTick = nullptr;
    const std::vector<StageResult> at60 = results;
    const EndState end60 = End();
    ASSERT_EQ(at60.size(), Stage::kLevelCount);
    ASSERT_EQ(input.size(), end60.ticks);

    for (const int framesPerSecond : {20, 7}) {
        SCOPED_TRACE(testing::Message() << framesPerSecond << " frames per second");
        const EndState end = Replay(input, framesPerSecond);
        EXPECT_EQ(results, at60);
        EXPECT_EQ(end, end60);
        // Far fewer pictures for the same game: the ticks really ran several to a pass.
        EXPECT_LE(host.presentCount, input.size() / (framesPerSecond == 20 ? 3 : 8) + 2);
    }
}

} // namespace
