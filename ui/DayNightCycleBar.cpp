/*
 * Turns mouse and key input on the title's bar into a sky time and mode. The visible knob and the
 * hotspot that takes input are separate widgets: the hotspot owns the notch and moves in whole
 * steps, while the knob follows the cursor or glides to the hotspot's targetX, reached through the
 * static Instance. Changes go to the sky, to the save and, when the mode changes hands, to the
 * controller's highlighting. Sky, save and knob may each be absent, so they are tested before use.
 */
#include "ui/DayNightCycleBar.h"

#include "engine/Input.h"
#include "engine/Window.h"
#include "platform/GlyphRasterizer.h"
#include "render/DayNightCycleSkyBox.h"
#include "storage/SaveData.h"
#include "ui/DayNightCycleSkyBoxController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBarPercentY = 87.0f;
constexpr float kTrackStartPercentX = 80.0f;
constexpr float kGlidePixels = 10.0f;
constexpr float kFocusedKnobScale = 1.5f;

DayNightCycleSkyBox* Sky() {
    return DayNightCycleSkyBox::Instance;
}

} // namespace

DayNightCycleBar::DayNightCycleBar()
    : SpriteGui("resources/sprites/day-night-bar.png", 87, kBarPercentY, 386, 40) {}

DayNightCycleBar_SliderSprite::DayNightCycleBar_SliderSprite()
    : PanelGui(kTrackStartPercentX, kBarPercentY, 6, 20, {1, 1, 1, 1}, 0, 0.0f) {
    Instance = this;
}

DayNightCycleBar_SliderSprite::~DayNightCycleBar_SliderSprite() {
    // An older knob destroyed after a newer one was made must not clear the newer one's pointer.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// The knob has to exist first for targetX to start from its position; otherwise the hotspot's own
// posX is used.
DayNightCycleBar_SliderButton::DayNightCycleBar_SliderButton()
    : FontGui(" ", kTrackStartPercentX, kBarPercentY, 48, 1, false, kHeavyFaceName),
      targetX(DayNightCycleBar_SliderSprite::Instance != nullptr
                  ? DayNightCycleBar_SliderSprite::Instance->posX
                  : posX) {
    inputEnabled = true;
}

void DayNightCycleBar_SliderButton::EventPress(MouseButtonEvent&) {
    TakeTheSky();
}

bool DayNightCycleBar_SliderButton::StepSideways(int32_t direction) {
    // At either end nothing changes and the result is false, e.g. notch 6 with direction 1.
    if (notch + direction < 0 || notch + direction > kLastNotch) {
        return false;
    }
    StepNotch(direction);
    // The slide is shifted by the same step rather than set from notch, and before TakeTheSky(),
    // which copies it into the save.
    if (DayNightCycleSkyBox* sky = Sky()) {
        sky->slide = static_cast<uint8_t>(sky->slide + direction);
    }
    TakeTheSky();
    return true;
}

void DayNightCycleBar_SliderButton::TakeTheSky() {
    DayNightCycleSkyBox* sky = Sky();
    SaveData* save = SaveInPlay();
    if (sky == nullptr || save == nullptr) {
        return;
    }
    sky->cycleMode = SkyCycleMode::USER_PREFERENCE;
    save->skyBoxCycleMode = static_cast<uint8_t>(sky->cycleMode);
    save->skyBoxSlide = sky->slide;
    DayNightCycleSkyBoxController::Get()->HighlightByMode(1);
}

// Does no range check and leaves sky and save alone; callers keep notch within 0 to kLastNotch.
void DayNightCycleBar_SliderButton::StepNotch(int32_t direction) {
    MoveByPercent(static_cast<float>(direction) * notchStep, 0);
    targetX = posX;
    notch += direction;
}

void DayNightCycleBar_SliderButton::EventTick(float seconds) {
    FontGui::EventTick(seconds);
    DayNightCycleBar_SliderSprite* knob = DayNightCycleBar_SliderSprite::Instance;
    if (knob == nullptr) {
        return;
    }
    const float w = static_cast<float>(Window::Instance->width);
    // Made relative to the viewport, the space posX is in.
    const float x = static_cast<float>(CursorPosition().x - Window::Instance->viewportX);
    // Computed from baseScale each tick, so the enlargement does not build up.
    knob->scale = hovered ? knob->baseScale * kFocusedKnobScale : knob->baseScale;
    if (!pressed) {
        // Released: the knob glides back onto the notch.
        knob->posX = knob->posX < targetX ? std::min(knob->posX + kGlidePixels, targetX)
                                          : std::max(knob->posX - kGlidePixels, targetX);
        return;
    }
    // A step needs the cursor a full notch away from the hotspot, so it does not flicker between
    // two notches. At a width of 1920 that is about 36.5 pixels; a faster drag catches up over the
    // next ticks.
    const float notchPixels = w * notchStep / 100.0f;
    DayNightCycleSkyBox* sky = Sky();
    if (x >= posX + notchPixels && notch < kLastNotch) {
        StepNotch(1);
        if (sky != nullptr) {
            ++sky->slide;
        }
    }
    if (x <= posX - notchPixels && notch > 0) {
        StepNotch(-1);
        if (sky != nullptr) {
            --sky->slide;
        }
    }
    // The knob follows the cursor along the track, in whole pixels.
    const float trackStart = std::floor(w * kTrackStartPercentX / 100.0f);
    // At a width of 1920 the track runs from 1536 to 1536 + 218 = 1754, and the knob stays inside
    // it however far the cursor goes.
    const float trackEnd = trackStart + std::floor(static_cast<float>(kLastNotch) * notchStep / 100.0f * w);
    knob->posX = std::clamp(x, trackStart, trackEnd);
    if (SaveData* save = SaveInPlay()) {
        save->skyBoxSlide = static_cast<uint8_t>(notch);
    }
}

DayNightCycleBar_SyncLocalDateTimeButtonSprite::DayNightCycleBar_SyncLocalDateTimeButtonSprite()
    : SpriteGui("resources/sprites/day-night-bar-sync-local-datetime.png", 95.6f, kBarPercentY, 30, 30) {
    color = {0.5f, 0.5f, 0.5f, 1};
}

DayNightCycleBar_SyncLocalDateTimeButtonDummy::DayNightCycleBar_SyncLocalDateTimeButtonDummy()
    : FontGui("  ", 95.6f, kBarPercentY, 48, 1, false, kHeavyFaceName) {
    inputEnabled = true;
}

void DayNightCycleBar_SyncLocalDateTimeButtonDummy::EventClick(MouseButtonEvent&) {
    RequestCursor(CursorKind::MOUSE_ARROW);
    if (DayNightCycleSkyBox* sky = Sky()) {
        sky->cycleMode = SkyCycleMode::SYNC_LOCAL_DATETIME;
    }
    // Only the mode is written; the saved slide keeps the last chosen notch.
    if (SaveData* save = SaveInPlay()) {
        save->skyBoxCycleMode = 0;
    }
    DayNightCycleSkyBoxController::Get()->HighlightByMode(0);
}
