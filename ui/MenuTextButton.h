#pragma once
#include "ui/FontGui.h"

#include <string>

// A clickable menu text in the heavy face: grey while idle, white while hovered, dark while
// disabled. Its hit box is the text's width by the font size. With `arrow` the game's pointer
// arrow points at it while it is hovered.
class MenuTextButton : public FontGui {
public:
    MenuTextButton(Caption caption, float percentX, float percentY, int32_t fontSize, bool arrow,
                   int32_t alignment = 1, bool narrow = false);
};
