/*
 * Assembles the day-night bar and brings its widgets in line with a notch and a mode. The
 * constructor names the parts, and the other methods look them up by those names without a null
 * test. CreateSkyWithBar() builds the sky first, then copies the sky's own slide and mode to the
 * bar.
 */
#include "ui/DayNightCycleSkyBoxController.h"

#include "engine/Window.h"
#include "platform/GlyphRasterizer.h"
#include "render/DayNightCycleSkyBox.h"
#include "storage/SaveData.h"
#include "ui/DayNightCycleBar.h"

#include <algorithm>

namespace {
constexpr Vector4 kLit{1, 1, 1, 1};
constexpr Vector4 kDimmed{0.5f, 0.5f, 0.5f, 1};
} // namespace

DayNightCycleSkyBoxController::DayNightCycleSkyBoxController() {
    AddGui(new DayNightCycleBar(), "back-sprite");
    AddGui(new FontGui("|", 93.9f, 87, 24, 1, false, kHeavyFaceName), "split");
    // The knob goes before its hotspot, whose constructor reads the knob's position through
    // Instance.
    AddGui(new DayNightCycleBar_SliderSprite(), "slider-sprite");
    AddGui(new DayNightCycleBar_SliderButton(), "slider-button");
    AddGui(new DayNightCycleBar_SyncLocalDateTimeButtonSprite(), "sync-button-sprite");
    AddGui(new DayNightCycleBar_SyncLocalDateTimeButtonDummy(), "sync-button-dummy");
}

void DayNightCycleSkyBoxController::MoveToNotch(int32_t notch) {
    auto* button = GetGui<DayNightCycleBar_SliderButton>("slider-button");
    Gui* knob = GetGui<Gui>("slider-sprite");
    // A damaged save file may name a notch past the ends.
    const int32_t target = std::clamp(notch, 0, DayNightCycleBar_SliderButton::kLastNotch);
    // Goes through StepNotch() so that notch, posX and targetX change together; setting the knob
    // as well makes it jump instead of glide. A saved 9 is clamped to 6, six steps from 0. The
    // sky's slide and the save are not touched.
    while (button->notch != target) {
        button->StepNotch(button->notch < target ? 1 : -1);
        knob->posX = button->posX;
    }
}

void DayNightCycleSkyBoxController::HighlightByMode(int32_t mode) {
    const bool sliderRules = mode == 1;
    GetGui<Gui>("slider-sprite")->color = sliderRules ? kLit : kDimmed;
    GetGui<Gui>("back-sprite")->color = sliderRules ? kLit : kDimmed;
    GetGui<Gui>("sync-button-sprite")->color = sliderRules ? kDimmed : kLit;
    // In mode 0 the sky already follows the clock, so the hotspot has nothing to switch.
    GetGui<Gui>("sync-button-dummy")->inputEnabled = mode != 0;
}

DayNightCycleSkyBox* CreateSkyWithBar(const SaveData& saveData) {
    auto* sky = new DayNightCycleSkyBox(SkyCycleMode(saveData.skyBoxCycleMode), saveData.skyBoxSlide);
    if (Window::Instance != nullptr) {
        DayNightCycleSkyBoxController* bar = DayNightCycleSkyBoxController::Get();
        bar->MoveToNotch(sky->slide);
        bar->HighlightByMode(int32_t(sky->cycleMode));
    }
    return sky;
}
