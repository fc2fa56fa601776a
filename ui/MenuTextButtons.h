#pragma once
#include "ui/MenuRowButton.h"

#include <cstdint>

// Every clickable menu text of the game, one row each, with its caption, place, size and action.
// Actions go through the screen events (ui/ScreenEvents.h).

// --- Title screen ---
// Design pixels the title's panel leaves a text centred on it, as on the stage list.
inline constexpr int32_t kTitlePanelRoom = 700;
extern const MenuTextRow Text_NewGame;
extern const MenuTextRow Text_Continue;
extern const MenuTextRow Text_StageSelect;
extern const MenuTextRow Text_Settings_InTitle;
extern const MenuTextRow Text_QuitGame;

// --- Stage-select screen ---
extern const MenuTextRow Text_StageSelectBack;

// Where stage entry i stands, in percent of the viewport.
float StageEntryX(uint8_t stageIndex);
float StageEntryY(uint8_t stageIndex);

// "ステージ{i + 1}": stage entries 0 to 4 in a column at 12 %, 5 to 9 at 26 %. Entry i can be chosen
// once stage i has been reached, and each of the first eight once the game has been completed.
class Text_StageButton : public MenuTextButton {
public:
    explicit Text_StageButton(uint8_t stageIndex);
    // The hover test, then the enable rule for the next frame.
    void EventTick(float seconds) override;
    void EventHoverBegin() override;
    void EventClick(MouseButtonEvent& event) override;

    uint8_t stageIndex;
};

// --- Pause menu ---
extern const MenuTextRow Text_Resume;
extern const MenuTextRow Text_Settings_InPause;
extern const MenuTextRow Text_SaveAndReturnToTitle;

// --- Settings screen ---
// Back to the pause menu when opened from it, otherwise back to the title.
extern const MenuTextRow Text_BackToPauseMenu;

// --- Result screens ---
// The stage-cleared screen's three hotspots: blank captions over the buttons of its picture.
extern const MenuTextRow Text_BackToTitleAtClear;
extern const MenuTextRow Text_NextGame;
extern const MenuTextRow Text_Retry_InClear;

extern const MenuTextRow Text_Retry_InTimesUp;
extern const MenuTextRow Text_BackToTitle;
extern const MenuTextRow Text_Congratulation;
