/*
 * Keeps the living radio buttons in one shared list, through which a click releases the rest of
 * its group. The click only sets flags; the tick reads them and resizes the dot.
 */
#include "ui/Gui_RadioButton.h"

#include "base/Math.h"

namespace {
constexpr float kDotStep = 0.2f;
}

std::vector<Gui_RadioButton*>& Gui_RadioButton::All() {
    static std::vector<Gui_RadioButton*> alive;
    return alive;
}

Gui_RadioButton::Gui_RadioButton(float percentX, float percentY, int32_t group)
    : PanelGui(percentX, percentY, 64, 64, {1, 1, 1, 1}, 2, 24.0f), group(group) {
    outerBorderRadius = 32.0f;
    All().push_back(this);
    inputEnabled = true;
    // PanelGui takes percent, so the pixel anchor is converted back.
    dot = new PanelGui(ViewportToPercentX(posX), ViewportToPercentY(posY), 32, 32, {1, 1, 1, 1}, 1, 0.0f);
    // baseScale still holds the full size, which the tick grows towards.
    dot->scale = 0.0f;
}

Gui_RadioButton::~Gui_RadioButton() {
    std::erase(All(), this);
}

void Gui_RadioButton::EventTick(float seconds) {
    PanelGui::EventTick(seconds);
    dot->scale = StepToward(dot->scale, selected ? dot->baseScale : 0.0f, kDotStep);
}

void Gui_RadioButton::EventClick(MouseButtonEvent&) {
    for (Gui_RadioButton* button : All()) {
        if (button->group == group) {
            button->selected = false;
            button->inputEnabled = true;
        }
    }
    // Must follow the loop, which releases this button as well.
    inputEnabled = false;
    selected = true;
}
