#pragma once
#include "ui/MenuTextButton.h"

#include <cstdint>

// How a menu text is set: with the pointer arrow, its alignment, the narrow cell.
struct MenuTextLook {
    bool arrow = false;
    int32_t alignment = 1;
    bool narrow = false;
};

// One menu text: its caption, place, size and look, and what clicking and pointing at it do.
struct MenuTextRow {
    const char* caption; // UTF-8, the original the catalogues translate
    float x;             // percent of the viewport
    float y;
    int32_t size;
    int32_t room; // design pixels the layout leaves the text (0: a hotspot or a sign, no bound)
    MenuTextLook look;
    void (*click)();
    // Null keeps the widget's own hover: the hand cursor.
    void (*hover)() = nullptr;
};

// A menu text made from its row. Rows are the game's constants and outlive it.
class MenuRowButton : public MenuTextButton {
public:
    explicit MenuRowButton(const MenuTextRow& row);
    void EventHoverBegin() override;
    void EventClick(MouseButtonEvent& event) override;

    const MenuTextRow& row;
};
