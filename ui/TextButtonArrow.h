#pragma once
#include "ui/SpriteGui.h"

#include <cstdint>

// The small arrow the game mode puts left of the hovered menu text, wobbling sideways.
class TextButtonArrow : public SpriteGui {
public:
    // Hidden, on the top layer, sized for a 42-pixel design font.
    TextButtonArrow();
    ~TextButtonArrow() override;

    // Beside the first hovered menu text that asks for the arrow (wobbling with the game time in
    // milliseconds), or hidden when there is none or input is not allowed.
    void Follow(uint64_t milliseconds);

    uint32_t referenceHeight; // viewport pixels of a 42-pixel design font

    static TextButtonArrow* Instance;
};

// The first live text in the registry that wants the arrow and is hovered now; while the keys or the
// pad drive, the widget they hover, so that a focused hotspot or radio button shows where the focus
// is. Null if none.
Gui* FindArrowTarget();
