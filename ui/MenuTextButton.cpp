/*
 * Makes a heavy-faced text into a button by setting flags on top of FontGui.
 */
#include "ui/MenuTextButton.h"

#include "platform/GlyphRasterizer.h"

MenuTextButton::MenuTextButton(Caption caption, float percentX, float percentY, int32_t fontSize, bool arrow,
                               int32_t alignment, bool narrow)
    : FontGui(std::move(caption), percentX, percentY, fontSize, alignment, narrow, kHeavyFaceName) {
    // Gui::CanHover returns false without this flag.
    inputEnabled = true;
    isButton = true;
    showArrow = arrow;
}
