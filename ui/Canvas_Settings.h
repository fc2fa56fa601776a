#pragma once
#include "ui/SettingsRows.h"
#include "ui/SingleScreen.h"

#include <string_view>
#include <vector>

class Gui_RadioButton;

// The settings, a row each (SettingsRows), then "操作設定" and "戻る"; opened from the title or the
// pause menu. Built once, then shown and hidden.
class Canvas_Settings : public SingleScreen<Canvas_Settings> {
public:
    // Runs every frame, hidden or not: a chosen radio button changes its setting at once, then every
    // row shows its setting as it is now, and the back arrow follows the hovered "戻る".
    void EventTick(float seconds) override;

    // The radio button of a row's choice, by the row's key and the choice's id; null if none.
    Gui_RadioButton* ChoiceButton(std::string_view rowKey, std::string_view choiceId) const;

private:
    Canvas_Settings();
    void AddChoiceRow(const SettingRow& row, float percentY, int32_t group);
    void AddGaugeRow(const SettingRow& row, float percentY);
    // The row's chosen button, or -1.
    int32_t SelectedChoice(size_t row) const;
    void ShowChoice(size_t row, int32_t choice, bool animated);
    void FollowGauge(size_t row);

    std::vector<SettingRow> rows;
    std::vector<std::vector<Gui_RadioButton*>> buttons; // by row; empty for a gauge
    std::vector<int32_t> shown;                         // by row: the choice shown last
    // A gauge's segments and value text, by row; empty for choices. Kept, as they are followed every
    // frame.
    struct Gauge {
        std::vector<Gui*> segments;
        FontGui* value = nullptr;
    };
    std::vector<Gauge> gauges;
    friend SingleScreen;
};
