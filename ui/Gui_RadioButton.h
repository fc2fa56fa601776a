#pragma once
#include "ui/PanelGui.h"

#include <vector>

// A ring with a dot that grows in while it is selected. Every radio button belongs to a group (one
// per row of choices): clicking one selects it and releases the others of its group.
class Gui_RadioButton : public PanelGui {
public:
    Gui_RadioButton(float percentX, float percentY, int32_t group = 0);
    ~Gui_RadioButton() override;

    // The hover test, then the dot one step of 0.2 towards its size.
    void EventTick(float seconds) override;
    // Selects this one; the selected button takes no further clicks.
    void EventClick(MouseButtonEvent& event) override;
    bool TakesKeyFocus() const override { return true; }

    bool selected = false;
    int32_t group;
    PanelGui* dot; // registered on its own

    // Every radio button alive, in creation order.
    static std::vector<Gui_RadioButton*>& All();
};
