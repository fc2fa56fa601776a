#include "ui/MenuTextButtons.h"

#include "engine/PlayState.h"
#include "storage/SaveData.h"
#include "ui/ScreenEvents.h"

#include <fmt/format.h>

namespace {

ScreenEvents& Events() {
    return GetScreenEvents();
}

void SetSavedStage(uint8_t stage) {
    if (SaveData* save = SaveInPlay()) {
        save->stage = stage;
    }
}

void ArrowCursor() {
    RequestCursor(CursorKind::MOUSE_ARROW);
}

void NewGame() {
    ArrowCursor();
    SetSavedStage(0);
    Events().startStage();
}

void ContinueGame() {
    ArrowCursor();
    Events().startStage();
}

void OpenStageSelect() {
    ArrowCursor();
    Events().openStageSelect();
}

void OpenSettingsFromTitle() {
    ArrowCursor();
    Events().openSettings();
}

void CloseStageSelect() {
    ArrowCursor();
    Events().closeStageSelect();
}

void Resume() {
    ArrowCursor();
    Events().resume();
}

void CloseSettings() {
    if (CurrentPhase() == GamePhase::PAUSE_SETTINGS) {
        Events().closeSettingsToPause();
    } else {
        Events().closeSettingsToTitle();
    }
}

void Retry() {
    ArrowCursor();
    Events().retry();
}

void ReturnToTitle() {
    Events().returnToTitle();
}

constexpr MenuTextLook kArrow{.arrow = true};
constexpr MenuTextLook kPlain{};
constexpr MenuTextLook kLeftAligned{.alignment = 2};
constexpr MenuTextLook kNarrow{.narrow = true};

} // namespace

// --- Title screen ---

const MenuTextRow Text_NewGame{
    "新しいゲーム", 19, 64, 42, kArrow, NewGame, [] { Events().hoveredNewGame(true); }};
const MenuTextRow Text_Continue{
    "続ける", 19, 70, 42, kArrow, ContinueGame, [] { Events().hoveredContinue(true); }};
const MenuTextRow Text_StageSelect{"ステージ選択", 19, 76, 42, kArrow, OpenStageSelect};
const MenuTextRow Text_Settings_InTitle{"設定", 19, 82, 42, kArrow, OpenSettingsFromTitle};
const MenuTextRow Text_QuitGame{"終了する", 19, 88, 42, kArrow, [] { Events().quit(); }};

// --- Stage-select screen ---

const MenuTextRow Text_StageSelectBack{"戻る", 19, 76, 48, kArrow, CloseStageSelect};

float StageEntryX(uint8_t stageIndex) {
    return stageIndex < 5 ? 12.0f : 26.0f;
}

float StageEntryY(uint8_t stageIndex) {
    return 35.0f + 6.0f * static_cast<float>(stageIndex % 5);
}

Text_StageButton::Text_StageButton(uint8_t stageIndex)
    : MenuTextButton(fmt::format("ステージ{}", stageIndex + 1), StageEntryX(stageIndex),
                     StageEntryY(stageIndex), 42, kArrow.arrow),
      stageIndex(stageIndex) {}

void Text_StageButton::EventTick(float seconds) {
    MenuTextButton::EventTick(seconds);
    const SaveData* save = SaveInPlay();
    if (save == nullptr) {
        return;
    }
    // Only the first kLevelCount entries have a level: the entries of stages 9 and 10 never open.
    buttonEnabled = save->allCleared == 1 ? stageIndex < kLevelCount : save->stage >= stageIndex;
}

void Text_StageButton::EventHoverBegin() {
    RequestCursor(CursorKind::MOUSE_HAND);
    Events().hoveredStageSelect(stageIndex);
}

void Text_StageButton::EventClick(MouseButtonEvent&) {
    ArrowCursor();
    SetSavedStage(stageIndex);
    Events().startStage();
}

// --- Pause menu ---

const MenuTextRow Text_Resume{"ゲームに戻る", 50, 40, 65, kPlain, Resume};
const MenuTextRow Text_Settings_InPause{"設定", 50, 50, 65, kPlain, [] { Events().openSettings(); }};
const MenuTextRow Text_SaveAndReturnToTitle{"セーブしてタイトルに戻る", 50, 60, 65, kPlain, ReturnToTitle};

// --- Settings screen ---

const MenuTextRow Text_BackToPauseMenu{"戻る", 51.5f, 81, 64, kLeftAligned, CloseSettings};
const MenuTextRow VolumeDownButton{"〈", 38, 55, 96, kNarrow, [] { Events().volumeDown(); }};
const MenuTextRow VolumeUpButton{"〉", 85, 55, 96, kNarrow, [] { Events().volumeUp(); }};

// --- Result screens ---

const MenuTextRow Text_BackToTitleAtClear{" ", 38, 66, 100, kPlain, ReturnToTitle};
const MenuTextRow Text_NextGame{"  ", 50, 66, 102, kPlain, [] { Events().nextGame(); }};
const MenuTextRow Text_Retry_InClear{" ", 62, 66, 80, kPlain, Retry};
const MenuTextRow Text_Retry_InTimesUp{"リトライ", 50, 50, 48, kPlain, Retry};
const MenuTextRow Text_BackToTitle{"タイトルに戻る", 50, 60, 48, kPlain, ReturnToTitle};
const MenuTextRow Text_Congratulation{"タイトルに戻る", 50, 77, 48, kPlain, ReturnToTitle};
