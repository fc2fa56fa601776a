/*
 * Drives the iris by changing the inner radius of one black panel on each Update. CloseForTitle,
 * CloseForQuit and Open only set the mode and speed; Update then moves the radius and acts when it
 * reaches an end, enabling input, raising the title event or scheduling the quit.
 */
#include "ui/Canvas_FadeAnimation.h"

#include "engine/Delay.h"
#include "engine/EngineState.h"
#include "engine/Window.h"
#include "platform/Host.h"
#include "render/BackgroundTexture.h"
#include "ui/PanelGui.h"
#include "ui/ScreenEvents.h"

#include <algorithm>

namespace {
constexpr uint8_t kWarmupUpdates = 10;
constexpr uint64_t kQuitDelayMilliseconds = 300;
} // namespace

Canvas_FadeAnimation::Canvas_FadeAnimation() {
    AddGui(new PanelGui(50.0f, 50.0f, 1920, 1080, {0, 0, 0, 1}, 2, 0.0f), "panel");
    SetFrontLayer();
}

PanelGui* Canvas_FadeAnimation::Panel() const {
    return GetGui<PanelGui>("panel");
}

void Canvas_FadeAnimation::CloseForTitle() {
    fadeSpeed = 3;
    fadeMode = 1;
    // Lets this closing raise the event even if an earlier one already did.
    titleReached = false;
}

void Canvas_FadeAnimation::CloseForQuit() {
    fadeSpeed = 1;
    fadeMode = 2;
}

void Canvas_FadeAnimation::Open() {
    // Mode 0 rather than -1, so reaching the full radius does not enable input again.
    fadeMode = 0;
}

void Canvas_FadeAnimation::Update() {
    if (warmupUpdates < kWarmupUpdates) {
        ++warmupUpdates;
        return;
    }
    PanelGui* panel = Panel();
    float radius = panel->innerBorderRadius;
    // The step grows with the radius: the iris starts slowly and speeds up as it opens.
    const float step = radius * 0.03f * static_cast<float>(fadeSpeed) + 10.0f;
    const bool closing = fadeMode == 1 || fadeMode == 2;
    // At radius 1000 the step is 40 at speed 1 and 100 at speed 3. The clamp makes both ends
    // exact, which the comparisons below rely on.
    radius = std::clamp(closing ? radius - step : radius + step, 0.0f, kOpenRadius);
    panel->innerBorderRadius = radius;

    if (fadeMode == -1 && radius >= kOpenRadius) {
        // The title the player meets is the whole picture, however slowly the sky was read.
        WaitForBackgroundTextures();
        Engine().inputAllowed = true;
        fadeMode = 0;
        return;
    }
    if (fadeMode == 2 && radius <= 0.0f) {
        new Delay([] { GetHost().PostQuit(); }, kQuitDelayMilliseconds);
        // Stops further updates, so only one Delay is created.
        retired = true;
        return;
    }
    if (fadeMode == 1 && fadeSpeed == 3 && radius <= 0.0f && !titleReached) {
        titleReached = true;
        GetScreenEvents().backToTitleScreen();
    }
}
