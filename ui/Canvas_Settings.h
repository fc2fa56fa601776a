#pragma once
#include "ui/SingleScreen.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Gui_RadioButton;

// Assist level (three radio buttons), language (a radio button per catalogue), master volume (two arrow
// buttons, a ten-segment gauge and the value in percent) and the ghost (two radio buttons), opened from the
// title or the pause menu. Built once, then shown and hidden.
class Canvas_Settings : public SingleScreen<Canvas_Settings> {
public:
    // Runs every frame, hidden or not, so the assist level and the ghost follow the buttons at once;
    // then the back arrow, the volume text, the gauge and the arrow buttons follow the settings.
    void EventTick(float seconds) override;

    std::vector<Gui_RadioButton*> radioButtons; // by assist level
    Gui_RadioButton* ghostOn = nullptr;         // "あり"
    Gui_RadioButton* ghostOff = nullptr;        // "なし"
    // A button per language, by code, in the order the catalogues are listed.
    std::vector<std::pair<std::string, Gui_RadioButton*>> languageButtons;

private:
    Canvas_Settings();
    // "言語": a button for each language there is a catalogue for, its name in itself.
    void AddLanguageRow();
    // Shows the language whose button was chosen and tells the game, which keeps the choice.
    void FollowLanguageButtons();
    friend SingleScreen;
};

// The volume after "〈" and after "〉", in percent: steps of 10 within 0 to 100.
uint8_t VolumeAfterDown(uint8_t volume);
uint8_t VolumeAfterUp(uint8_t volume);
