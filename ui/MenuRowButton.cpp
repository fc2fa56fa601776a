/*
 * Builds a menu text from a constant row and passes its hover and click on to the row's functions.
 */
#include "ui/MenuRowButton.h"

#include "ui/Translation.h"

MenuRowButton::MenuRowButton(const MenuTextRow& row)
    : MenuTextButton(Translated(row.caption), row.x, row.y, row.size, row.look.arrow, row.look.alignment,
                     row.look.narrow),
      row(row) {
    room = row.room;
}

void MenuRowButton::EventHoverBegin() {
    if (row.hover != nullptr) {
        row.hover();
    } else {
        MenuTextButton::EventHoverBegin();
    }
}

void MenuRowButton::EventClick(MouseButtonEvent&) {
    // Called without a null check, so each row needs a click function.
    row.click();
}
