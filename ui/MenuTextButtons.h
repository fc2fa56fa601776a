#pragma once
#include "ui/MenuTextButton.h"

#include <cstdint>

// Every clickable menu text of the game, one class each, with its caption, place, size and action.
// Actions go through the screen events (ui/ScreenEvents.h).

// --- Title screen ---

class Text_NewGame : public MenuTextButton {
public:
    Text_NewGame();
    void EventHoverBegin() override;
    void EventClick(MouseButtonEvent& event) override;
};

class Text_Continue : public MenuTextButton {
public:
    Text_Continue();
    void EventHoverBegin() override;
    void EventClick(MouseButtonEvent& event) override;
};

class Text_StageSelect : public MenuTextButton {
public:
    Text_StageSelect();
    void EventClick(MouseButtonEvent& event) override;
};

class Text_Settings_InTitle : public MenuTextButton {
public:
    Text_Settings_InTitle();
    void EventClick(MouseButtonEvent& event) override;
};

class Text_QuitGame : public MenuTextButton {
public:
    Text_QuitGame();
    void EventClick(MouseButtonEvent& event) override;
};

// --- Stage-select screen ---

class Text_StageSelectBack : public MenuTextButton {
public:
    Text_StageSelectBack();
    void EventClick(MouseButtonEvent& event) override;
};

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

template <uint8_t Index> class Text_StageButton_N : public Text_StageButton {
public:
    Text_StageButton_N() : Text_StageButton(Index) {}
};
using Text_StageButton_0 = Text_StageButton_N<0>;
using Text_StageButton_1 = Text_StageButton_N<1>;
using Text_StageButton_2 = Text_StageButton_N<2>;
using Text_StageButton_3 = Text_StageButton_N<3>;
using Text_StageButton_4 = Text_StageButton_N<4>;
using Text_StageButton_5 = Text_StageButton_N<5>;
using Text_StageButton_6 = Text_StageButton_N<6>;
using Text_StageButton_7 = Text_StageButton_N<7>;
using Text_StageButton_8 = Text_StageButton_N<8>;
using Text_StageButton_9 = Text_StageButton_N<9>;

// --- Pause menu ---

class Text_Resume : public MenuTextButton {
public:
    Text_Resume();
    void EventClick(MouseButtonEvent& event) override;
};

class Text_Settings_InPause : public MenuTextButton {
public:
    Text_Settings_InPause();
    void EventClick(MouseButtonEvent& event) override;
};

class Text_SaveAndReturnToTitle : public MenuTextButton {
public:
    Text_SaveAndReturnToTitle();
    void EventClick(MouseButtonEvent& event) override;
};

// --- Settings screen ---

// Back to the pause menu when opened from it, otherwise back to the title.
class Text_BackToPauseMenu : public MenuTextButton {
public:
    Text_BackToPauseMenu();
    void EventClick(MouseButtonEvent& event) override;
};

class VolumeDownButton : public MenuTextButton {
public:
    VolumeDownButton();
    void EventClick(MouseButtonEvent& event) override;
};

class VolumeUpButton : public MenuTextButton {
public:
    VolumeUpButton();
    void EventClick(MouseButtonEvent& event) override;
};

// --- Result screens ---

// The stage-cleared screen's three hotspots: blank captions over the buttons of its picture.
class Text_BackToTitleAtClear : public MenuTextButton {
public:
    Text_BackToTitleAtClear();
    void EventClick(MouseButtonEvent& event) override;
};

class Text_NextGame : public MenuTextButton {
public:
    Text_NextGame();
    void EventClick(MouseButtonEvent& event) override;
};

class Text_Retry_InClear : public MenuTextButton {
public:
    Text_Retry_InClear();
    void EventClick(MouseButtonEvent& event) override;
};

class Text_Retry_InTimesUp : public MenuTextButton {
public:
    Text_Retry_InTimesUp();
    void EventClick(MouseButtonEvent& event) override;
};

class Text_BackToTitle : public MenuTextButton {
public:
    Text_BackToTitle();
    void EventClick(MouseButtonEvent& event) override;
};

class Text_Congratulation : public MenuTextButton {
public:
    Text_Congratulation();
    void EventClick(MouseButtonEvent& event) override;
};
