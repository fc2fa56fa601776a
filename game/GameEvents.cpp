/*
 * Moves play between its phases: an event sets `phase`, switches player input, shows or hides
 * screens and queues Delays, in milliseconds, for what follows. A start from the title, a retry
 * and the next stage all pass through CustomEvent_ShowInfoBoardAndLevelBoard, which makes a new
 * timer and hands over control three seconds later. `saveData.stage` names the stage in play, so
 * it must be right before that call. At a clear the file gets the next stage at once, while memory
 * moves on when the player leaves the clear screen.
 */
#include "game/Game.h"

#include "audio/Sound.h"
#include "engine/Delay.h"
#include "engine/EngineState.h"
#include "engine/Timer.h"
#include "engine/Window.h"
#include "game/GameWorld.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/Particle.h"
#include "stage/Stage.h"
#include "stage/StageQueries.h"
#include "ui/Canvas_ControlGuide.h"
#include "ui/Canvas_FadeAnimation.h"
#include "ui/Canvas_InfoBoard.h"
#include "ui/Canvas_Settings.h"
#include "ui/Congratulation.h"
#include "ui/CutInAnimationCanvas.h"
#include "ui/DayNightCycleSkyBoxController.h"
#include "ui/FontGui.h"
#include "ui/GoalCloseUp.h"
#include "ui/GuideText.h"
#include "ui/LevelBoard.h"
#include "ui/PauseMenu.h"
#include "ui/StageClearedCanvas.h"
#include "ui/StageSelectScreen.h"
#include "ui/TimesUpCanvas.h"
#include "ui/TitleScreen.h"
#include "world/GoalFlag.h"
#include "world/Pibo.h"

#include <cmath>
#include <fmt/format.h>

namespace {

constexpr float kStageSeconds = 60.0f;
// Stage numbers count from zero, so the last one is one less than the count.
constexpr uint32_t kLastStage = kLevelCount - 1;
constexpr uint64_t kClearBurstPieces = 100;

void SetCameraInput(bool enabled) {
    if (Camera::Instance != nullptr) {
        Camera::Instance->inputEnabled = enabled;
    }
}

Vector3 GoalFlagPosition() {
    return GoalFlag::Instance != nullptr ? GoalFlag::Instance->world.Translation() : Vector3{};
}

// What the file keeps of a clear: the next stage to continue from, or all cleared after the last.
SaveData ProgressOfClear(SaveData record) {
    // Works on a copy. After clearing stage 0 the file says 1 while `saveData.stage` stays 0,
    // which KeepRecord and ShowClearResult still need; StartNextStage or the return to the title
    // then makes the same step in memory.
    if (record.stage < kLastStage) {
        record.stage += 1;
    } else {
        record.allCleared = 1;
    }
    return record;
}

// Stops the clock and refills it from `initialTime`, so that field must be set before a reset.
void ResetTimer(Timer* timer) {
    if (timer != nullptr) {
        timer->time = timer->initialTime;
        timer->running = false;
    }
}

} // namespace

// Without a goal flag the paper bursts from the world's origin.
void Game::EmitPaperShower(uint64_t pieces) {
    auto* burst = new Particle(pieces);
    burst->origin = GoalFlagPosition();
    burst->Emit();
}

void Game::PreviewLevel(uint32_t level) {
    if (Stage::Instance != nullptr) {
        Stage::Instance->LoadLevel(level);
    }
    // The ball is put back 10 ms after the load, so that it goes to the new level's start.
    new Delay(RespawnBall, 10);
    // Remembered so that further hovers over the same entry do not load the level again.
    shownLevel = static_cast<int32_t>(level);
}

// Leaves `inputEnabled` alone; taking control away is StopPlayerControl's part.
void Game::LevelTheBoard() {
    if (Stage::Instance == nullptr) {
        return;
    }
    Stage& stage = *Stage::Instance;
    stage.yaw = 0.0f;
    stage.tiltX = 0.0f;
    stage.tiltY = 0.0f;
    stage.dragStart = {};
    stage.dragCurrent = {};
    stage.dragging = false;
}

void Game::StopPlayerControl() {
    if (Stage::Instance != nullptr) {
        Stage::Instance->inputEnabled = false;
        // A drag under way is dropped too, not just new input refused.
        Stage::Instance->dragging = false;
    }
    SetCameraInput(false);
}

// The flag is not read: any call asks for the hand and shows stage 0.
void Game::CustomEvent_Hovered_NewGame(bool) {
    RequestCursor(CursorKind::MOUSE_HAND);
    if (shownLevel != 0) {
        PreviewLevel(0);
    }
}

void Game::CustomEvent_Hovered_Continue(bool) {
    RequestCursor(CursorKind::MOUSE_HAND);
    if (shownLevel != saveData.stage) {
        PreviewLevel(saveData.stage);
    }
}

void Game::CustomEvent_Hovered_StageSelect(uint32_t level) {
    // CustomEvent_StartStage leaves TITLE while the stage list is still sliding out; without the
    // phase test a hover during the slide would swap the level under the starting stage.
    if (phase == GamePhase::TITLE && static_cast<int32_t>(level) != shownLevel) {
        PreviewLevel(level);
    }
}

// Begins the stage on the level already on the board; nothing is loaded here. The sequence goes on
// in CustomEvent_TitleCameraMoveEnded, once the camera's move is over.
void Game::CustomEvent_StartStage() {
    phase = GamePhase::STAGE_INTRO;
    if (Camera::Instance != nullptr) {
        Camera::Instance->StartTitleMove(); // not restarted while one is pending
    }
    SetCameraInput(false);
    if (Stage::Instance != nullptr) {
        Stage::Instance->MinimalizeData();
    }
    TitleScreen* title = TitleScreen::Get();
    title->Hide();
    title->slideOut = true;
    StageSelectScreen::Get()->slideOut = true;
    DayNightCycleSkyBoxController::Get()->Hide();
    Canvas_ControlGuide::Get(true);
    if (sound != nullptr) {
        sound->StopMusic();
        sound->PlayMusic(Sound::kStageMusic);
    }
}

void Game::CustomEvent_TitleCameraMoveEnded() {
    GuideText::New();
    // Three seconds for the guide text, then three more before play: the clock starts six seconds
    // after the camera stops.
    new Delay([this] { CustomEvent_ShowInfoBoardAndLevelBoard(); }, 3000);
}

// Sets up a countdown in three steps: recording, info board and a stopped clock now, the level
// board after 500 ms, control and a running clock after 3000 ms. A caller that changes stage must
// do so first, because BeginRun and the level board read `saveData.stage`.
void Game::CustomEvent_ShowInfoBoardAndLevelBoard() {
    BeginRun();
    Canvas_InfoBoard::Get(true);
    if (sound != nullptr) {
        sound->PlayMusic(Sound::kStageMusic);
    }
    // The previous countdown stays registered, stopped.
    timer = new Timer();
    timer->time = kStageSeconds;
    // Needed at once, not just when play starts: StartStageIntro resets the clock from this value
    // right after this method returns.
    timer->initialTime = kStageSeconds;
    timer->running = false;
    timer->countDown = 1;
    new Delay(
        [this] {
            CustomEvent_SetInfoBoardAndLevelBoard();
            if (sound != nullptr) {
                sound->PlayMusic(Sound::kStageMusic);
            }
        },
        500);
    new Delay(
        [this] {
            // Input, phase and clock change in one step, so the player loses no time from the 60
            // seconds.
            if (Stage::Instance != nullptr) {
                Stage::Instance->inputEnabled = true;
            }
            SetCameraInput(true);
            phase = GamePhase::PLAYING;
            timer->initialTime = kStageSeconds;
            timer->countDown = 1;
            timer->time = kStageSeconds;
            // The member is read when the delay runs, so this starts the timer that is current
            // then.
            timer->running = true;
        },
        3000);
}

void Game::CustomEvent_SetInfoBoardAndLevelBoard() {
    LevelBoard* board = LevelBoard::Get();
    if (FontGui* text = board->GetGui<FontGui>("text")) {
        // Shown counting from one: stage 0 reads "1".
        text->SetText(fmt::format("{}", saveData.stage + 1));
    }
    board->closing = false;
    // Shown at 500 ms and told to close 2000 ms later, the board starts to leave at 2500 ms, half
    // a second before play.
    new Delay([] { LevelBoard::Get()->closing = true; }, 2000);
}

// Takes the record as an argument because a clear writes progress that `saveData` has not reached
// yet.
void Game::WriteSave(const SaveData& record) const {
    WriteSaveData(record, savePath);
}

// Saves first, then lets the scene play out: board level and ball at rest at 490 ms, close-up at
// 500 ms, result at 2000 ms. `saveData.stage` must still be the cleared stage throughout, as the
// record and the result are looked up by it.
void Game::CustomEvent_StageCleared() {
    phase = GamePhase::STAGE_CLEARED;
    WriteSave(ProgressOfClear(saveData));
    KeepRecord();
    if (timer != nullptr) {
        // Stopped here so that ShowClearResult can read the time at the goal two seconds later.
        timer->running = false;
    }
    StopPlayerControl();
    if (sound != nullptr) {
        sound->StopMusic();
    }
    new Delay(
        [this] {
            // Runs 10 ms ahead of the close-up, which then starts on a level board with a resting
            // ball.
            LevelTheBoard();
            if (Pibo::Instance != nullptr) {
                Pibo::Instance->velocity = {};
            }
        },
        490);
    new Delay(
        [] {
            StartGoalCloseUp();
            if (DayNightCycleSkyBox::Instance != nullptr) {
                DayNightCycleSkyBox::Instance->layout = 1;
            }
        },
        500);
    new Delay([this] { ShowClearResult(); }, 2000);
}

void Game::ShowClearResult() {
    if (saveData.stage < kLastStage) {
        StageClearedCanvas* board = StageClearedCanvas::Get(true);
        board->SetClearTime(timer != nullptr ? timer->time : 0.0f);
        // The best is given as its number of ticks. KeepRecord has already run, so after a new
        // record this is the run just made.
        board->SetBest(uint32_t(records.best[saveData.stage].ticks.size()), newRecord);
        Canvas_ControlGuide::Get()->Hide();
        EmitPaperShower(kClearBurstPieces);
        if (Pibo::Instance != nullptr) {
            Pibo::Instance->Kick(Pibo::kGoalKick);
        }
        if (sound != nullptr) {
            sound->PlaySE(Sound::kStageClearedEffect);
            if (newRecord) {
                sound->PlaySE(Sound::kNewRecordEffect);
            }
        }
    } else {
        Congratulation::Get()->Show();
        if (sound != nullptr) {
            sound->PlaySE(Sound::kCongratulationEffect);
        }
        // Leaving STAGE_CLEARED makes CustomEvent_NextGame refuse, as no stage follows the last.
        phase = GamePhase::CONGRATULATION;
        // Brings memory in line with the file, which got this flag at the clear. Without it a
        // later WriteSave of `saveData` would put the old value back.
        saveData.allCleared = 1;
    }
    Canvas_InfoBoard::Get()->Hide();
}

// Takes control away and leaves the screen up until a retry or the return to the title hides it.
void Game::CustomEvent_TimeUp() {
    TimesUpCanvas::Get()->Show();
    StopPlayerControl();
    if (sound != nullptr) {
        sound->StopMusic();
        sound->PlaySE(Sound::kTimeUpEffect);
    }
}

// Leaves the timer's `running` flag set: the phase is what freezes play, so resuming needs no
// restart of the clock.
void Game::CustomEvent_Pause() {
    phase = GamePhase::PAUSED;
    phaseBeforePause = GamePhase::PLAYING;
    PauseMenu::Get(true);
    Canvas_ControlGuide::Get()->Hide();
    StopPlayerControl();
}

void Game::CustomEvent_Resume() {
    phase = phaseBeforePause;
    PauseMenu::Get()->Hide();
    // Control comes back just for PLAYING; in another phase the board and camera stay as they
    // were.
    if (phase == GamePhase::PLAYING) {
        if (Stage::Instance != nullptr) {
            Stage::Instance->inputEnabled = true;
        }
        SetCameraInput(true);
        Canvas_ControlGuide::Get()->Show();
    }
}

// From the pause menu the phase becomes PAUSE_SETTINGS; from the title it stays TITLE. The two
// closing events mirror these two ways in.
void Game::CustomEvent_OpenSettings() {
    Canvas_Settings::Get()->Show();
    if (phase == GamePhase::PAUSED) {
        phase = GamePhase::PAUSE_SETTINGS;
        PauseMenu::Get()->Hide();
    } else if (phase == GamePhase::TITLE) {
        TitleScreen::Get()->Hide();
        DayNightCycleSkyBoxController::Get()->Hide();
    }
}

// Writes the save every time, but the records and settings files just when their contents have
// changed.
void Game::CustomEvent_CloseSettingsToPause() {
    WriteSave(saveData);
    WriteChangedGhostSetting();
    KeepSettings();
    phase = GamePhase::PAUSED;
    PauseMenu::Get()->Show();
    Canvas_Settings::Get()->Hide();
}

void Game::CustomEvent_CloseSettingsToTitle() {
    WriteSave(saveData);
    WriteChangedGhostSetting();
    KeepSettings();
    TitleScreen::Get()->Show();
    Canvas_Settings::Get()->Hide();
    DayNightCycleSkyBoxController::Get()->Show();
}

// The boards come first because they make the new timer that StartStageIntro then resets. The
// stage number is unchanged, so the run starts against the same best.
void Game::CustomEvent_Retry() {
    CustomEvent_ShowInfoBoardAndLevelBoard();
    Canvas_ControlGuide::Get(true)->Show();
    TimesUpCanvas::Get()->Hide();
    StartStageIntro();
    RespawnBall();
    new Delay(
        [this] {
            if (Stage::Instance != nullptr) {
                // Loads the same stage afresh, after the same three seconds that lead up to play.
                Stage::Instance->LoadLevel(saveData.stage);
            }
        },
        3000);
}

void Game::CustomEvent_NextGame() {
    if (phase != GamePhase::STAGE_CLEARED) {
        return;
    }
    if (sound != nullptr) {
        sound->StopMusic();
        sound->PlaySE(Sound::kNextStageEffect);
    }
    CutInAnimationCanvas::New();
    RequestCursor(CursorKind::MOUSE_ARROW);
    // The stage changes 2900 ms in, while the cut-in hides the board.
    new Delay([this] { StartNextStage(); }, 2900);
}

void Game::StartNextStage() {
    // Must come first: the recording, the ghost, the level board and the load below all use the
    // new number. After stage 0 it is 1, and the board reads "2".
    saveData.stage += 1;
    CustomEvent_ShowInfoBoardAndLevelBoard();
    if (Stage::Instance != nullptr) {
        Stage::Instance->LoadLevel(saveData.stage);
    }
    new Delay(RespawnBall, 10);
    StartStageIntro();
    Canvas_ControlGuide::Get()->Show();
}

// Call after CustomEvent_ShowInfoBoardAndLevelBoard, whose new timer is the one reset here. The
// phase stays STAGE_INTRO until that method's last delay sets PLAYING.
void Game::StartStageIntro() {
    LevelTheBoard();
    if (Stage::Instance != nullptr) {
        Stage::Instance->SetRotation(0, 0, 0);
    }
    phase = GamePhase::STAGE_INTRO;
    StageClearedCanvas::Get()->Hide();
    if (Camera::Instance != nullptr) {
        Camera::Instance->StartResetMove();
    }
    Particle::ReleaseAll();
    ResetTimer(timer);
}

void Game::CustomEvent_ReturnToTitle() {
    RequestCursor(CursorKind::MOUSE_ARROW);
    // Nothing takes clicks or keys while the iris closes: another hotspot of the same screen would
    // start a stage or the clock over the title. The title lets input in again.
    Engine().inputAllowed = false;
    if (phase == GamePhase::PAUSED) {
        // The pause menu's way back is "セーブしてタイトルに戻る".
        WriteSave(saveData);
        // Resuming closes the menu and leaves the paused phase, but also gives control back, so
        // StopPlayerControl has to follow it.
        CustomEvent_Resume();
    }
    StopPlayerControl();
    if (sound != nullptr) {
        sound->StopMusic();
    }
    Canvas_FadeAnimation::Get()->CloseForTitle();
}

void Game::CustomEvent_BackToTitleScreen() {
    // Tested before the phase is overwritten. Leaving from the clear screen counts as moving on,
    // so stage 0 becomes 1; from the last stage it wraps to 0.
    if (phase == GamePhase::STAGE_CLEARED) {
        saveData.stage = saveData.stage < kLastStage ? saveData.stage + 1 : 0;
    }
    phase = GamePhase::TITLE;
    Engine().inputAllowed = true;
    EndRun();
    if (Camera::Instance != nullptr) {
        Camera* camera = Camera::Instance;
        camera->Init({0, 0, 0}, camera->initialPitch, camera->initialDistance);
        camera->ApplyMatrices();
    }
    LevelTheBoard();
    Particle::ReleaseAll();
    TitleScreen::Get(true);
    StageClearedCanvas::Get()->Hide();
    TimesUpCanvas::Get()->Hide();
    Canvas_InfoBoard::Get()->Hide();
    Congratulation::Get()->Hide();
    DayNightCycleSkyBoxController::Get()->Show();
    Canvas_ControlGuide::Get()->Hide();
    ResetTimer(timer);
    // Already names the level that loads 100 ms later, so a hover over the same stage in between
    // does not load it too.
    shownLevel = saveData.stage;
    RespawnBall();

    new Delay(
        [this] {
            if (Stage::Instance != nullptr) {
                Stage::Instance->LoadLevel(saveData.stage);
            }
            // A second respawn, 10 ms after the load: the one above used the start of the level
            // shown before.
            new Delay(RespawnBall, 10);
            shownLevel = saveData.stage;
        },
        100);
    // Queued after the load with the same delay, so the iris stays closed while the level changes.
    new Delay([] { Canvas_FadeAnimation::Get()->Open(); }, 100);
    new Delay(
        [this] {
            if (sound != nullptr) {
                sound->PlayMusic(Sound::kTitleMusic);
            }
        },
        100);
}

// Shuts input off both for the engine and object by object, then leaves the rest to the closing
// fade.
void Game::CustomEvent_Quit() {
    Engine().inputAllowed = false;
    RequestCursor(CursorKind::MOUSE_ARROW);
    ForEachObject([](GameObject* object) { object->inputEnabled = false; });
    Canvas_FadeAnimation::Get()->CloseForQuit();
}
