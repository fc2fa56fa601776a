#include "ui/MenuTextButton.h"

#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"

MenuTextButton::MenuTextButton(const std::string& caption, float percentX, float percentY, int32_t fontSize,
                               bool arrow, int32_t alignment, bool narrow)
    : FontGui(Sjis(caption), percentX, percentY, fontSize, alignment, narrow, kHeavyFaceName) {
    inputEnabled = true;
    isButton = true;
    showArrow = arrow;
}
