/*
 * Defines the menu texts as rows of caption, place, size and click action, and implements the
 * buttons of the stage list. A click action asks for the arrow cursor where it needs to, then
 * fires a screen event, and the game does the rest. startStage carries no stage number, so the
 * stage to play travels through the save: a new game and a stage entry write it first, while
 * continuing leaves it as it is.
 */
#include "ui/MenuTextButtons.h"

#include "engine/PlayState.h"
#include "storage/SaveData.h"
#include "ui/ScreenEvents.h"
#include "ui/Translation.h"

namespace {

ScreenEvents& Events() {
    return GetScreenEvents();
}

void SetSavedStage(uint8_t stage) {
    // Without a save in play the stage is dropped silently, and the callers still go on to fire
    // startStage.
    if (SaveData* save = SaveInPlay()) {
        save->stage = stage;
    }
}

void ArrowCursor() {
    RequestCursor(CursorKind::MOUSE_ARROW);
}

void NewGame() {
    ArrowCursor();
    // Must come before startStage: this write is all that sets a new game apart from a continued
    // one.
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
    // The phase is read at the click, so one button serves both ways into the settings. Every
    // phase other than PAUSE_SETTINGS leads back to the title.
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

// Design pixels each menu leaves its texts: the title's panel, the stage list's column up to the
// best time, the pause menu's width, the settings' right side, the result pictures' bands.
constexpr int32_t kStageEntryRoom = 240;
constexpr int32_t kPauseRoom = 1400;
constexpr int32_t kSettingsBackRoom = 600;
constexpr int32_t kTimesUpRoom = 560;
constexpr int32_t kCongratulationRoom = 700;

constexpr MenuTextLook kArrow{.arrow = true};
constexpr MenuTextLook kPlain{};
constexpr MenuTextLook kLeftAligned{.alignment = 2};

} // namespace

// --- Title screen ---

const MenuTextRow Text_NewGame{N_("新しいゲーム"), 19,     64,      42,
                               kTitlePanelRoom,    kArrow, NewGame, [] { Events().hoveredNewGame(true); }};
const MenuTextRow Text_Continue{
    N_("続ける"), 19, 70, 42, kTitlePanelRoom, kArrow, ContinueGame, [] { Events().hoveredContinue(true); }};
const MenuTextRow Text_StageSelect{N_("ステージ選択"), 19, 76, 42, kTitlePanelRoom, kArrow, OpenStageSelect};
const MenuTextRow Text_Settings_InTitle{N_("設定"),           19, 82, 42, kTitlePanelRoom, kArrow,
                                        OpenSettingsFromTitle};
const MenuTextRow Text_QuitGame{N_("終了する"), 19, 88, 42, kTitlePanelRoom, kArrow, [] { Events().quit(); }};

// --- Stage-select screen ---

const MenuTextRow Text_StageSelectBack{N_("戻る"), 19, 76, 48, kTitlePanelRoom, kArrow, CloseStageSelect};

float StageEntryX(uint8_t stageIndex) {
    return stageIndex < 5 ? 12.0f : 26.0f;
}

// The remainder restarts the column at every fifth entry: entries 0 and 5 share 35 %, and entry 7
// stands at 35 + 7.2 * 2 = 49.4 %.
float StageEntryY(uint8_t stageIndex) {
    return 35.0f + 7.2f * static_cast<float>(stageIndex % 5);
}

// The base is built before the member stageIndex is set, so its arguments read the parameter of
// the same name. The caption captures it by value and can be asked for after the constructor has
// returned.
Text_StageButton::Text_StageButton(uint8_t stageIndex)
    : MenuTextButton([stageIndex] { return TrFormat("ステージ{}", stageIndex + 1); }, StageEntryX(stageIndex),
                     StageEntryY(stageIndex), 42, kArrow.arrow),
      stageIndex(stageIndex) {
    room = kStageEntryRoom;
}

void Text_StageButton::EventTick(float seconds) {
    MenuTextButton::EventTick(seconds);
    const SaveData* save = SaveInPlay();
    // With no save to judge by, the button keeps the enabled state it had.
    if (save == nullptr) {
        return;
    }
    // Only the first kLevelCount entries have a level: the entries of stages 9 and 10 never open.
    buttonEnabled = save->allCleared == 1 ? stageIndex < kLevelCount : save->stage >= stageIndex;
}

// The base version is not called, so a stage entry does only what stands here when hovered.
void Text_StageButton::EventHoverBegin() {
    RequestCursor(CursorKind::MOUSE_HAND);
    Events().hoveredStageSelect(stageIndex);
}

void Text_StageButton::EventClick(MouseButtonEvent&) {
    ArrowCursor();
    // save->stage is both the stage to start and the value the enable rule compares each entry
    // with. At 3, with allCleared not 1, entries 0 to 3 are enabled.
    SetSavedStage(stageIndex);
    Events().startStage();
}

// --- Pause menu ---

const MenuTextRow Text_Resume{N_("ゲームに戻る"), 50, 40, 65, kPauseRoom, kPlain, Resume};
const MenuTextRow Text_Settings_InPause{
    N_("設定"), 50, 50, 65, kPauseRoom, kPlain, [] { Events().openSettings(); }};
const MenuTextRow Text_SaveAndReturnToTitle{
    N_("セーブしてタイトルに戻る"), 50, 60, 65, kPauseRoom, kPlain, ReturnToTitle};

// --- Settings screen ---

// Below the rows.
const MenuTextRow Text_BackToPauseMenu{N_("戻る"),        66,           87,           52,
                                       kSettingsBackRoom, kLeftAligned, CloseSettings};

// --- Result screens ---

const MenuTextRow Text_BackToTitleAtClear{" ", 38, 66, 100, 0, kPlain, ReturnToTitle};
// The hit box is the text's width by the font size, so the blanks and the size set how large this
// hotspot is. Changing either moves its edges against the picture.
const MenuTextRow Text_NextGame{"  ", 50, 66, 102, 0, kPlain, [] { Events().nextGame(); }};
const MenuTextRow Text_Retry_InClear{" ", 62, 66, 80, 0, kPlain, Retry};
const MenuTextRow Text_Retry_InTimesUp{N_("リトライ"), 50, 50, 48, kTimesUpRoom, kPlain, Retry};
const MenuTextRow Text_BackToTitle{N_("タイトルに戻る"), 50, 60, 48, kTimesUpRoom, kPlain, ReturnToTitle};
const MenuTextRow Text_Congratulation{N_("タイトルに戻る"), 50,     77,           48,
                                      kCongratulationRoom,  kPlain, ReturnToTitle};
