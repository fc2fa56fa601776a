#include "ui/Canvas_ControlGuide.h"

#include "engine/Input.h"
#include "platform/GlyphRasterizer.h"
#include "render/Effect.h"
#include "render/TextureLoader.h"
#include "ui/FontGui.h"
#include "ui/SpriteGui.h"
#include "ui/Translation.h"

namespace {

constexpr const char* kMouseAndKeyIcons = "resources/sprites/input_icon.png";
constexpr const char* kPadIcons = "resources/sprites/input_icon_pad.png";

// One 300 × 300 cell of the input icons at a fifth of its size: the mouse's or the keyboard's, or
// the same cell of the pad's picture while the pad is the device in use.
class InputIcon : public SpriteGui {
public:
    InputIcon(float percentX, int32_t cell)
        : SpriteGui(kMouseAndKeyIcons, percentX, 96, 900, 300, {cell * 300, 0, cell * 300 + 300, 300}),
          padTexture(CreateTextureFromFileEx(kPadIcons, 900, 300)) {
        scale = baseScale * 0.2f;
    }

    void SetEffectParameters(Effect* drawing) override {
        SpriteGui::SetEffectParameters(drawing);
        if (LastInputDevice() == InputDevice::Pad) {
            drawing->SetTexture("tex_Diffuse", padTexture.get());
        }
    }

private:
    std::shared_ptr<GpuTexture> padTexture;
};

// A label runs from its icon to the next icon, less a gap; the last one to the screen's edge.
FontGui* Label(const char* caption, float percentX, int32_t room) {
    auto* label = new FontGui(Translated(caption), percentX, 96, 32, 2, false, kHeavyFaceName);
    label->room = room;
    return label;
}

} // namespace

Canvas_ControlGuide::Canvas_ControlGuide() {
    AddGui(new InputIcon(30, 0), "mouse-left");
    AddGui(Label(N_("ボードを傾ける"), 33, 205), "main-control");
    AddGui(new InputIcon(45, 1), "mouse-middle");
    AddGui(Label(N_("ズーム In / Out"), 48, 250), "zoom-in-out");
    AddGui(new InputIcon(62, 2), "t-key");
    AddGui(Label(N_("カメラ切り替え"), 65.5f, 640), "zoom-in-out");
}
