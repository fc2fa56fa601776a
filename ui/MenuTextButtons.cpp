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

constexpr bool kArrow = true;
constexpr bool kNoArrow = false;
constexpr bool kNarrow = true;

} // namespace

// --- Title screen ---

Text_NewGame::Text_NewGame() : MenuTextButton("新しいゲーム", 19, 64, 42, kArrow) {}
void Text_NewGame::EventHoverBegin() {
    Events().hoveredNewGame(true);
}
void Text_NewGame::EventClick(MouseButtonEvent&) {
    RequestCursor(CursorKind::MOUSE_ARROW);
    SetSavedStage(0);
    Events().startStage();
}

Text_Continue::Text_Continue() : MenuTextButton("続ける", 19, 70, 42, kArrow) {}
void Text_Continue::EventHoverBegin() {
    Events().hoveredContinue(true);
}
void Text_Continue::EventClick(MouseButtonEvent&) {
    RequestCursor(CursorKind::MOUSE_ARROW);
    Events().startStage();
}

Text_StageSelect::Text_StageSelect() : MenuTextButton("ステージ選択", 19, 76, 42, kArrow) {}
void Text_StageSelect::EventClick(MouseButtonEvent&) {
    RequestCursor(CursorKind::MOUSE_ARROW);
    Events().openStageSelect();
}

Text_Settings_InTitle::Text_Settings_InTitle() : MenuTextButton("設定", 19, 82, 42, kArrow) {}
void Text_Settings_InTitle::EventClick(MouseButtonEvent&) {
    RequestCursor(CursorKind::MOUSE_ARROW);
    Events().openSettings();
}

Text_QuitGame::Text_QuitGame() : MenuTextButton("終了する", 19, 88, 42, kArrow) {}
void Text_QuitGame::EventClick(MouseButtonEvent&) {
    Events().quit();
}

// --- Stage-select screen ---

Text_StageSelectBack::Text_StageSelectBack() : MenuTextButton("戻る", 19, 76, 48, kArrow) {}
void Text_StageSelectBack::EventClick(MouseButtonEvent&) {
    RequestCursor(CursorKind::MOUSE_ARROW);
    Events().closeStageSelect();
}

float StageEntryX(uint8_t stageIndex) {
    return stageIndex < 5 ? 12.0f : 26.0f;
}

float StageEntryY(uint8_t stageIndex) {
    return 35.0f + 6.0f * static_cast<float>(stageIndex % 5);
}

Text_StageButton::Text_StageButton(uint8_t stageIndex)
    : MenuTextButton(fmt::format("ステージ{}", stageIndex + 1), StageEntryX(stageIndex),
                     StageEntryY(stageIndex), 42, kArrow),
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
    RequestCursor(CursorKind::MOUSE_ARROW);
    SetSavedStage(stageIndex);
    Events().startStage();
}

// --- Pause menu ---

Text_Resume::Text_Resume() : MenuTextButton("ゲームに戻る", 50, 40, 65, kNoArrow) {}
void Text_Resume::EventClick(MouseButtonEvent&) {
    RequestCursor(CursorKind::MOUSE_ARROW);
    Events().resume();
}

Text_Settings_InPause::Text_Settings_InPause() : MenuTextButton("設定", 50, 50, 65, kNoArrow) {}
void Text_Settings_InPause::EventClick(MouseButtonEvent&) {
    Events().openSettings();
}

Text_SaveAndReturnToTitle::Text_SaveAndReturnToTitle()
    : MenuTextButton("セーブしてタイトルに戻る", 50, 60, 65, kNoArrow) {}
void Text_SaveAndReturnToTitle::EventClick(MouseButtonEvent&) {
    Events().returnToTitle();
}

// --- Settings screen ---

Text_BackToPauseMenu::Text_BackToPauseMenu() : MenuTextButton("戻る", 51.5f, 81, 64, kNoArrow, 2) {}
void Text_BackToPauseMenu::EventClick(MouseButtonEvent&) {
    if (CurrentPhase() == GamePhase::PAUSE_SETTINGS) {
        Events().closeSettingsToPause();
    } else {
        Events().closeSettingsToTitle();
    }
}

VolumeDownButton::VolumeDownButton() : MenuTextButton("〈", 38, 55, 96, kNoArrow, 1, kNarrow) {}
void VolumeDownButton::EventClick(MouseButtonEvent&) {
    Events().volumeDown();
}

VolumeUpButton::VolumeUpButton() : MenuTextButton("〉", 85, 55, 96, kNoArrow, 1, kNarrow) {}
void VolumeUpButton::EventClick(MouseButtonEvent&) {
    Events().volumeUp();
}

// --- Result screens ---

Text_BackToTitleAtClear::Text_BackToTitleAtClear() : MenuTextButton(" ", 38, 66, 100, kNoArrow) {}
void Text_BackToTitleAtClear::EventClick(MouseButtonEvent&) {
    Events().returnToTitle();
}

Text_NextGame::Text_NextGame() : MenuTextButton("  ", 50, 66, 102, kNoArrow) {}
void Text_NextGame::EventClick(MouseButtonEvent&) {
    Events().nextGame();
}

Text_Retry_InClear::Text_Retry_InClear() : MenuTextButton(" ", 62, 66, 80, kNoArrow) {}
void Text_Retry_InClear::EventClick(MouseButtonEvent&) {
    RequestCursor(CursorKind::MOUSE_ARROW);
    Events().retry();
}

Text_Retry_InTimesUp::Text_Retry_InTimesUp() : MenuTextButton("リトライ", 50, 50, 48, kNoArrow) {}
void Text_Retry_InTimesUp::EventClick(MouseButtonEvent&) {
    RequestCursor(CursorKind::MOUSE_ARROW);
    Events().retry();
}

Text_BackToTitle::Text_BackToTitle() : MenuTextButton("タイトルに戻る", 50, 60, 48, kNoArrow) {}
void Text_BackToTitle::EventClick(MouseButtonEvent&) {
    Events().returnToTitle();
}

Text_Congratulation::Text_Congratulation() : MenuTextButton("タイトルに戻る", 50, 77, 48, kNoArrow) {}
void Text_Congratulation::EventClick(MouseButtonEvent&) {
    Events().returnToTitle();
}
