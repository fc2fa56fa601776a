#pragma once
#include "engine/GameObject.h"
#include "engine/PlayState.h"
#include "stage/RunRecorder.h"
#include "storage/Records.h"
#include "storage/SaveData.h"
#include "storage/Settings.h"
#include "ui/CursorKind.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GhostBall;
class HostCursor;
class Sound;

// The game mode: one instance, created by the entry point, that owns the flow of play. It loads the
// game in eight start-up steps over the first frames, is the play state the rest of the game reads,
// reacts to the screens' buttons, to the ball reaching the goal and to the camera's moves, picks the
// cursor every frame, points the arrow at the hovered menu text, drains the task queue and notices
// the end of the countdown.
class Game : public GameObject, public PlayState {
public:
    // The bare game mode: the play state, the save record in play, the task queue and the world's
    // events (goal, camera, coin).
    Game();
    // The program's game mode: also the cursors, the content catalogue and the given sound system;
    // it binds the screens' events and starts the game at begin play.
    explicit Game(std::unique_ptr<Sound> sound);
    ~Game() override;

    // The start-up sequence: eight tasks, one per frame.
    void EventBeginPlay() override;
    // Cursor, pointer arrow, then (unless the pause menu or its settings are open) one queued task,
    // the paper shower of the congratulation and the time-up check.
    void EventTick(float seconds) override;
    // Escape, on release: pause, resume, or back from the settings or the stage list.
    void EventKeyUp(KeyEvent event) override;
    // On release, the pad's Start acts as Escape; its B goes back in the menus but does not pause.
    void EventGamepadButtonUp(uint32_t button) override;

    // --- The flow's events (GameEvents.cpp) ---
    void CustomEvent_Hovered_NewGame(bool hovered);
    void CustomEvent_Hovered_Continue(bool hovered);
    void CustomEvent_Hovered_StageSelect(uint32_t level);
    void CustomEvent_StartStage();
    // Raised by the camera when its start move ends.
    void CustomEvent_TitleCameraMoveEnded();
    void CustomEvent_ShowInfoBoardAndLevelBoard();
    void CustomEvent_SetInfoBoardAndLevelBoard();
    // Raised by the ball when it touches the goal in play.
    void CustomEvent_StageCleared();
    void CustomEvent_TimeUp();
    void CustomEvent_Pause();
    void CustomEvent_Resume();
    void CustomEvent_OpenSettings();
    void CustomEvent_CloseSettingsToPause();
    void CustomEvent_CloseSettingsToTitle();
    void CustomEvent_Retry();
    void CustomEvent_NextGame();
    void CustomEvent_ReturnToTitle();
    void CustomEvent_BackToTitleScreen();
    void CustomEvent_Quit();

    // The cursor this frame: the hand in the stage's phases, otherwise what the menus asked for.
    CursorKind FrameCursor() const;

    GamePhase phaseBeforePause = GamePhase::TITLE;
    std::map<CursorKind, HostCursor*> cursors; // owned by the host
    std::unique_ptr<Sound> sound;
    SaveData saveData{}; // progress and preferences, read at start, written when made and at exit
    std::string savePath = saveFilePath;
    Records records;                   // personal bests and the ghost setting, in their own file
    Settings settings;                 // what the save has no room for, in its own file
    Settings settingsWritten;          // as the file holds them
    RunRecorder run;                   // the run in play
    std::unique_ptr<GhostBall> ghost;  // the stage's best run, rolling alongside
    bool newRecord = false;            // the last clear beat its stage's best
    uint32_t congratulationFrames = 0; // frames seen in the congratulation phase, never reset

    static Game* Instance;

private:
    void BindWorldEvents();
    void UnbindWorldEvents();
    void BindScreenEvents();
    void LoadCursors();
    void QueueStartUp();
    // Shows level `level` behind the title, then puts the ball on its start.
    void PreviewLevel(uint32_t level);
    // The board back to level with no drag, and the ball at rest.
    void LevelTheBoard();
    // Board and camera no longer follow the player.
    void StopPlayerControl();
    // Two seconds after the goal: the clear screen, or the congratulation after the last stage.
    void ShowClearResult();
    // The next-stage step, once the cut-in has covered the change.
    void StartNextStage();
    // What a retry and the next stage share once the boards are up: the board level and square,
    // the intro phase, the camera home, no paper left and the clock full.
    void StartStageIntro();
    // A burst of paper at the goal flag.
    static void EmitPaperShower(uint64_t pieces);
    void PointArrow();
    // What Escape does in each phase.
    void GoBack();
    void CheckTimeUp();
    // The save file now, so that a crash or a power cut keeps what was made.
    void WriteSave(const SaveData& record) const;

    // --- Personal bests and the ghost (GameRecords.cpp) ---
    // The records file, beside the save.
    std::string RecordsPath() const;
    // The settings file, beside the save.
    std::string SettingsPath() const;
    void LoadSettingsFile();
    // Writes the settings once they differ from the file's.
    void KeepSettings();
    // Hands the settings in play to the parts they tune (GameSettings.cpp).
    void ApplySettings();
    void LoadRecordsFile();
    void WriteRecordsFile();
    // Once the ghost setting differs from the file's.
    void WriteChangedGhostSetting();
    // A new countdown: a fresh recording, and the stage's best run as a ghost at its start.
    void BeginRun();
    void EndRun();
    // As a tick of play begins: the recording takes it and the ghost rolls its own.
    void PlayTick();
    // At the clear: a faster run than the stage's best (or its first clear) becomes the best.
    void KeepRecord();

    bool programGame = false;
    bool ghostSettingWritten = true;
};
