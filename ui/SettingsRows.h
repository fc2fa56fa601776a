#pragma once
#include "ui/FontGui.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A choice of a row: its radio button's name in the widgets and its caption.
struct SettingChoice {
    std::string id;
    FontGui::Caption caption;
};

// One row of the settings screen: radio buttons for its choices, or a gauge of steps between "〈"
// and "〉" with its value beside. Each row reads and changes what it sets through its functions, so
// that a value changed elsewhere (the volume keys, the display keys) shows at once.
struct SettingRow {
    std::string key{};          // names the row's widgets
    const char* name = nullptr; // the caption before the colon, as the catalogues know it
    std::vector<SettingChoice> choices{};
    // The chosen choice, or the lit segments of a gauge; -1 when nothing can be shown.
    std::function<int32_t()> value{};
    // Choices: the player chose this one. Gauges: one step down (-1) or up (+1).
    std::function<void(int32_t)> change{};
    int32_t segments = 0;                     // a gauge's segments; 0 for choices
    std::function<std::string()> valueText{}; // a gauge's value as shown
    std::function<bool(int32_t)> canStep{};   // whether a step down (-1) or up (+1) changes anything
};

// The settings screen's rows, top to bottom.
std::vector<SettingRow> SettingsRows();

// The volume after "〈" and after "〉", in percent: steps of 10 within 0 to 100.
uint8_t VolumeAfterDown(uint8_t volume);
uint8_t VolumeAfterUp(uint8_t volume);
// The sensitivity one step down or up its scale of quarter to four times (percent).
uint16_t SensitivityAfter(uint16_t sensitivity, int32_t direction);
