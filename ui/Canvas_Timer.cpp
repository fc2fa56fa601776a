/*
 * Shows the countdown as a dark panel, a clock face, a hand and a number. Each update passes the
 * current play state's timer to ShowTime, which finds the hand and the text by name and changes
 * them.
 */
#include "ui/Canvas_Timer.h"

#include "engine/PlayState.h"
#include "engine/Timer.h"
#include "platform/GlyphRasterizer.h"
#include "ui/FontGui.h"
#include "ui/PanelGui.h"
#include "ui/SpriteGui.h"

#include <cmath>
#include <fmt/format.h>

namespace {

constexpr float kHandDegreesPerSecond = 6.0f;
constexpr Vector4 kRed{1, 0, 0, 1};
constexpr Vector4 kOrange{1, 0.5f, 0, 1};
constexpr Vector4 kWhite{1, 1, 1, 1};

Vector4 ClockColor(int32_t wholeSeconds) {
    if (wholeSeconds <= 5) {
        return kRed;
    }
    return wholeSeconds <= 10 ? kOrange : kWhite;
}

} // namespace

Canvas_Timer::Canvas_Timer() {
    AddGui(new PanelGui(50, 8, 300, 128, {0, 0, 0, 128.0f / 255.0f}, 1, 0.0f), "background");
    AddGui(new SpriteGui("resources/sprites/timer.png", 46, 8, 128, 128, {0, 0, 80, 80}), "frame");
    AddGui(new SpriteGui("resources/sprites/timer.png", 46, 8, 128, 128, {0, 80, 6, 142}), "arrow");
    AddGui(new FontGui("60", 51, 8, 84, 1, false, kHeavyFaceName), "text");
}

void Canvas_Timer::Update() {
    if (PlayState::Current != nullptr && PlayState::Current->timer != nullptr) {
        ShowTime(PlayState::Current->timer->time);
    }
}

void Canvas_Timer::ShowTime(float seconds) {
    // Rounded up, so 0.2 seconds left still reads 1. The colour follows the same whole number:
    // 10.4 reads 11 and is white, 10.0 is orange.
    const auto wholeSeconds = static_cast<int32_t>(std::ceil(seconds));
    if (Gui* arrow = GetGui<Gui>("arrow")) {
        // Uses the unrounded seconds, so the hand does not jump from second to second; 15 seconds
        // give 90°.
        arrow->rotation = seconds * kHandDegreesPerSecond;
    }
    if (FontGui* text = GetGui<FontGui>("text")) {
        text->SetText(fmt::format("{}", wholeSeconds));
        text->color = ClockColor(wholeSeconds);
    }
}
