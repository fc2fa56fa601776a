#include "ui/Canvas_ControlGuide.h"

#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "ui/FontGui.h"
#include "ui/SpriteGui.h"

namespace {

// One 300 × 300 cell of the input icons at a fifth of its size.
SpriteGui* Icon(float percentX, int32_t cell) {
    auto* icon = new SpriteGui("resources/sprites/input_icon.png", percentX, 96, 900, 300,
                               {cell * 300, 0, cell * 300 + 300, 300});
    icon->scale = icon->baseScale * 0.2f;
    return icon;
}

FontGui* Label(const char* caption, float percentX) {
    return new FontGui(Sjis(caption), percentX, 96, 32, 2, false, kHeavyFaceName);
}

} // namespace

Canvas_ControlGuide* Canvas_ControlGuide::Get(bool recreate) {
    return GetScreen(instance, recreate);
}

Canvas_ControlGuide::Canvas_ControlGuide() {
    AddGui(Icon(30, 0), "mouse-left");
    AddGui(Label("ボードを傾ける", 33), "main-control");
    AddGui(Icon(45, 1), "mouse-middle");
    AddGui(Label("ズーム In / Out", 48), "zoom-in-out");
    AddGui(Icon(62, 2), "t-key");
    AddGui(Label("カメラ切り替え", 65.5f), "zoom-in-out");
}

Canvas_ControlGuide::~Canvas_ControlGuide() {
    if (instance == this) {
        instance = nullptr;
    }
}
