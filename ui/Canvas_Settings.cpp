/*
 * Builds the settings screen from SettingsRows: a row without segments becomes a set of radio
 * buttons, any other a gauge between two step buttons. `rows`, `buttons`, `gauges` and `shown` run
 * in parallel, indexed by row, so each row has an entry in all four even where it stays empty.
 * EventTick hands a newly chosen button to the row's change function, then reads the setting back
 * and makes the widgets match it, so the setting decides what is shown.
 */
#include "ui/Canvas_Settings.h"

#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "ui/CursorKind.h"
#include "ui/FontGui.h"
#include "ui/Gui_RadioButton.h"
#include "ui/MenuTextButton.h"
#include "ui/MenuTextButtons.h"
#include "ui/PanelGui.h"
#include "ui/Translation.h"

#include <fmt/format.h>

namespace {

constexpr float kFirstRowY = 11.0f;
constexpr float kRowSpacing = 7.4f;
constexpr int32_t kFontHeight = 52;
constexpr float kNameEndX = 36.0f;
constexpr Vector4 kWhite{1, 1, 1, 1};
constexpr float kUnlitAlpha = 128.0f / 255.0f;
const char* const kArrowStrokes[] = {"arrow-base", "arrow-up-0", "arrow-up-1"};

// A row's name ends at 36 %; a choice's name runs from its button to the next button.
constexpr int32_t kRowNameRoom = 640;
constexpr int32_t kChoiceRoom = 270;
constexpr int32_t kWideChoiceRoom = 350;

// A gauge: "〈" at 38 %, its segments from 44 % to 80 %, "〉" at 85 %, the value at 91 %.
constexpr float kStepDownX = 38.0f;
constexpr float kFirstSegmentX = 44.0f;
constexpr float kGaugeSpan = 36.0f;
constexpr float kStepUpX = 85.0f;
constexpr float kValueX = 91.0f;

FontGui* Caption(FontGui::Caption text, float percentX, float percentY, int32_t alignment) {
    auto* caption =
        new FontGui(std::move(text), percentX, percentY, kFontHeight, alignment, false, kHeavyFaceName);
    // Alignment 0 marks a row's name, which gets the wider room. AddChoiceRow sets the room of a
    // choice's name again, by the number of choices.
    caption->room = alignment == 0 ? kRowNameRoom : kChoiceRoom;
    return caption;
}

// The n-th of a row's choices: its button from 40 %, 20 % apart for three, 25 % for two; its name 6 %
// further right, with room up to the next button.
float ChoiceX(size_t n, size_t choices) {
    // Three choices stand at 40, 60 and 80 %, two at 40 and 65 %.
    return 40.0f + (choices > 2 ? 20.0f : 25.0f) * static_cast<float>(n);
}

float RowY(size_t row) {
    // Row 0 is at 11 %, row 3 at 11 + 3 × 7.4 = 33.2 %.
    return kFirstRowY + kRowSpacing * static_cast<float>(row);
}

PanelGui* Stroke(float percentX, float percentY, int32_t length, float degrees) {
    auto* stroke = new PanelGui(percentX, percentY, length, 6, kWhite, 1, 0.0f);
    stroke->rotation = degrees;
    return stroke;
}

// "〈" or "〉" of a gauge: one step its way, while there is one.
class StepButton : public MenuTextButton {
public:
    // Copies the row's two functions instead of keeping a reference, so the button does not depend
    // on where the row is stored.
    StepButton(const SettingRow& row, int32_t direction, float percentX, float percentY)
        : MenuTextButton(Translated(direction < 0 ? N_("〈") : N_("〉")), percentX, percentY, 80, false, 1,
                         true),
          change(row.change), canStep(row.canStep), direction(direction) {}

    void EventTick(float seconds) override {
        // Asked anew each tick, before the base class runs, so the base tick works with the
        // current answer when the gauge reaches or leaves an end.
        buttonEnabled = canStep(direction);
        MenuTextButton::EventTick(seconds);
    }
    void EventClick(MouseButtonEvent&) override {
        RequestCursor(CursorKind::MOUSE_ARROW);
        change(direction);
    }

private:
    std::function<void(int32_t)> change;
    std::function<bool(int32_t)> canStep;
    int32_t direction;
};

} // namespace

Canvas_Settings::Canvas_Settings() : rows(SettingsRows()) {
    AddGui(new PanelGui(50, 50, 1920, 1080, {0, 0, 0, 128.0f / 255.0f}, 0, 0.0f), "back");
    int32_t group = 0;
    for (size_t n = 0; n < rows.size(); ++n) {
        AddGui(Caption(Translated(rows[n].name), kNameEndX, RowY(n), 0), rows[n].key + "-text");
        // Both entries must exist before the row is built: AddChoiceRow and AddGaugeRow fill the
        // last one through back().
        buttons.emplace_back();
        gauges.emplace_back();
        // -1 matches no choice. ShowChoice replaces it for a choice row; a gauge row keeps it.
        shown.push_back(-1);
        if (rows[n].segments == 0) {
            // The group number grows with choice rows only, giving each row's buttons a group of
            // their own.
            AddChoiceRow(rows[n], RowY(n), group++);
            ShowChoice(n, rows[n].value(), false);
        } else {
            AddGaugeRow(rows[n], RowY(n));
        }
    }
    // The arrow of "← 戻る", drawn before the text.
    const float backY = Text_BackToPauseMenu.y;
    // A horizontal shaft and two shorter strokes at −45° and 45°, set 0.7 % above and below it,
    // form the arrow's head.
    AddGui(Stroke(Text_BackToPauseMenu.x - 3.5f, backY, 32, 0), "arrow-base");
    AddGui(Stroke(Text_BackToPauseMenu.x - 4.0f, backY - 0.7f, 24, -45), "arrow-up-0");
    AddGui(Stroke(Text_BackToPauseMenu.x - 4.0f, backY + 0.7f, 24, 45), "arrow-up-1");
    AddGui(new MenuRowButton(Text_BackToPauseMenu), "text-Back");
}

void Canvas_Settings::AddChoiceRow(const SettingRow& row, float percentY, int32_t group) {
    std::vector<Gui_RadioButton*>& rowButtons = buttons.back();
    for (size_t n = 0; n < row.choices.size(); ++n) {
        const SettingChoice& choice = row.choices[n];
        const float x = ChoiceX(n, row.choices.size());
        auto* button = new Gui_RadioButton(x, percentY, group);
        AddGui(button, fmt::format("{}-btn-{}", row.key, choice.id));
        FontGui* caption = Caption(choice.caption, x + 6.0f, percentY, 2);
        caption->room = row.choices.size() > 2 ? kChoiceRoom : kWideChoiceRoom;
        AddGui(caption, fmt::format("{}-text-{}", row.key, choice.id));
        rowButtons.push_back(button);
    }
    // The dots join the canvas after all of the row's buttons and captions. Listing them here is
    // what makes Show, Hide and Move reach them as well.
    for (size_t n = 0; n < row.choices.size(); ++n) {
        AddGui(rowButtons[n]->dot, fmt::format("{}-btn-radio-{}", row.key, row.choices[n].id));
    }
}

void Canvas_Settings::AddGaugeRow(const SettingRow& row, float percentY) {
    AddGui(new StepButton(row, -1, kStepDownX, percentY), row.key + "-down-btn");
    AddGui(new StepButton(row, 1, kStepUpX, percentY), row.key + "-up-btn");
    // The span is divided by the gaps, not the segments: ten segments would stand 36 / 9 = 4 %
    // apart, from 44 to 80 %. A single segment has no gap, so it avoids the division by zero and
    // stays at 44 %.
    const float spacing = row.segments > 1 ? kGaugeSpan / static_cast<float>(row.segments - 1) : 0.0f;
    Gauge& gauge = gauges.back();
    for (int32_t k = 0; k < row.segments; ++k) {
        auto* segment =
            new PanelGui(kFirstSegmentX + spacing * static_cast<float>(k), percentY, 48, 24, kWhite, 0, 8.0f);
        AddGui(segment, fmt::format("{}-{}", row.key, k));
        gauge.segments.push_back(segment);
    }
    gauge.value =
        new FontGui(Sjis(row.valueText()), kValueX, percentY, kFontHeight, 1, false, kHeavyFaceName);
    AddGui(gauge.value, "current-" + row.key);
    // The last gauge entry is this row's own while the constructor is still adding rows, so its
    // index is also the row's index.
    FollowGauge(gauges.size() - 1);
}

Gui_RadioButton* Canvas_Settings::ChoiceButton(std::string_view rowKey, std::string_view choiceId) const {
    for (size_t n = 0; n < rows.size(); ++n) {
        // The key is tested in the loop condition, so a row with another key is passed over
        // without looking at its choices.
        for (size_t c = 0; rows[n].key == rowKey && c < rows[n].choices.size(); ++c) {
            if (rows[n].choices[c].id == choiceId) {
                return buttons[n][c];
            }
        }
    }
    return nullptr;
}

// The first selected button counts; a row without buttons gives -1 as well.
int32_t Canvas_Settings::SelectedChoice(size_t row) const {
    for (size_t c = 0; c < buttons[row].size(); ++c) {
        if (buttons[row][c]->selected) {
            return int32_t(c);
        }
    }
    return -1;
}

void Canvas_Settings::ShowChoice(size_t row, int32_t choice, bool animated) {
    for (size_t c = 0; c < buttons[row].size(); ++c) {
        Gui_RadioButton* button = buttons[row][c];
        // A choice of -1 leaves every button unselected and open to clicks.
        button->selected = int32_t(c) == choice;
        // The chosen one takes no further clicks.
        button->inputEnabled = !button->selected;
        // Without animation the dots take their final size at once, as when the screen is built;
        // otherwise their scale is not touched here.
        if (!animated) {
            button->dot->scale = button->selected ? button->dot->baseScale : 0.0f;
        }
    }
    shown[row] = choice;
}

void Canvas_Settings::FollowGauge(size_t row) {
    // The value is the number of lit segments: 3 lights segments 0 to 2, 0 lights none, and a
    // value above the segment count lights them all.
    const int32_t lit = rows[row].value();
    const Gauge& gauge = gauges[row];
    for (size_t k = 0; k < gauge.segments.size(); ++k) {
        gauge.segments[k]->color = {1, 1, 1, int32_t(k) < lit ? 1.0f : kUnlitAlpha};
    }
    gauge.value->SetText(Sjis(rows[row].valueText()));
}

void Canvas_Settings::EventTick(float seconds) {
    // The base skips only Update while the game is frozen. The rows below are still followed then,
    // which the settings need when opened from the pause menu.
    Canvas::EventTick(seconds);
    for (size_t n = 0; n < rows.size(); ++n) {
        if (rows[n].segments != 0) {
            FollowGauge(n);
            continue;
        }
        // A button the player chose since the last tick; then whatever the setting is now, which
        // refuses a choice that could not be made and follows a change made elsewhere.
        if (const int32_t chosen = SelectedChoice(n); chosen >= 0 && chosen != shown[n]) {
            rows[n].change(chosen);
        }
        // Both comparisons are needed. Say 0 is shown and the player picks 2: if the change is
        // taken, the value 2 differs from `shown` and is recorded; if it is refused, the value is
        // still 0 and differs from the selected button, so 0 is selected again.
        if (const int32_t value = rows[n].value(); value != SelectedChoice(n) || value != shown[n]) {
            ShowChoice(n, value, true);
        }
    }
    // The drawn arrow brightens with the hovered "戻る".
    const Vector4 backColor = GetGui<FontGui>("text-Back")->color;
    for (const char* stroke : kArrowStrokes) {
        GetGui<Gui>(stroke)->color = backColor;
    }
}
