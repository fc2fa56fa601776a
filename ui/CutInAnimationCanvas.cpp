/*
 * Plays a stage cut-in as two timed phases driven by Update(). The constructor blocks input at
 * once and queues the building of the widgets as tasks; the last task sets ready, and Update()
 * does nothing before that. SlideBars() then brings the parts to the middle on the updates
 * counter. Once it reports that nothing moved, AnimateLogo() runs on its own logoUpdates counter,
 * and ends by pushing everything left and giving input back. Both find the parts by the names
 * given in the constructor, so the names must stay in step.
 */
#include "ui/CutInAnimationCanvas.h"

#include "engine/EngineState.h"
#include "engine/Window.h"
#include "ui/PanelGui.h"
#include "ui/SpriteGui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace {

constexpr int32_t kBars = 5;
constexpr float kStartPercentX = 180.0f;
// Bar i rides at this height; the logo strips ride on bars 1 to 3.
constexpr std::array<float, kBars> kBarPercentY{90, 70, 50, 30, 10};
constexpr std::array<Vector4, kBars> kBarColors{{
    {82 / 255.0f, 96 / 255.0f, 161 / 255.0f, 1},
    {0, 160 / 255.0f, 164 / 255.0f, 1},
    {1, 203 / 255.0f, 0, 1},
    {249 / 255.0f, 151 / 255.0f, 32 / 255.0f, 1},
    {239 / 255.0f, 50 / 255.0f, 25 / 255.0f, 1},
}};
constexpr float kStripAlpha = 0.8f;
// Equal to kStripAlpha, so the swap from the strips to the whole logo keeps the same opacity.
constexpr float kLogoAlpha = 0.8f;
constexpr float kLogoToStripScale = 572.0f / 1080.0f;
constexpr float kLogoScaleStep = 0.01f;
constexpr float kLogoPulseGrowth = 0.1f;
constexpr uint64_t kSlideOutAfter = 130;
constexpr uint64_t kInputBackAfter = 200;

} // namespace

CutInAnimationCanvas::CutInAnimationCanvas() {
    // One part per frame, so the click's frame stays short; a cut-in replaced meanwhile builds nothing.
    auto step = [this](void (*build)(CutInAnimationCanvas&)) {
        AddTask([this, build, alive = std::weak_ptr<bool>(alive)] {
            // The weak pointer is tested first, because reading retired goes through this, which
            // may be freed by the time the task runs.
            if (!alive.expired() && !retired) {
                build(*this);
            }
        });
    };
    step([](CutInAnimationCanvas& cut) {
        for (int32_t i = 0; i < kBars; ++i) {
            cut.AddGui(new SpriteGui("resources/sprites/cut-in-bar.png", kStartPercentX,
                                     kBarPercentY[size_t(i)], 2622, 216),
                       fmt::format("sprite{}", i));
        }
    });
    step([](CutInAnimationCanvas& cut) {
        // The offset of -1311 is half the bar's width of 2622, so the circle sits on the bar's end
        // while sharing its posX.
        for (int32_t i = 0; i < kBars; ++i) {
            // The round left end of the bar.
            cut.AddGui(new PanelGui(kStartPercentX, kBarPercentY[size_t(i)], 216, 216, {1, 1, 1, 1}, 1, 0.0f,
                                    -1311.0f, 0.0f),
                       fmt::format("circle{}", i));
        }
    });
    step([](CutInAnimationCanvas& cut) {
        // The 648 high sheet is cut into three strips of 216, the height of a bar. k = 0 is the
        // top strip, named logo3 and placed at 30 percent, where bar 3 rides; SlideBars() pairs
        // strip and bar by that number.
        const SourceRect strips[] = {{0, 0, 572, 216}, {0, 216, 572, 432}, {0, 432, 572, 648}};
        const float heights[] = {30, 50, 70};
        for (int32_t k = 0; k < 3; ++k) {
            cut.AddGui(
                new SpriteGui("resources/sprites/logo2.png", kStartPercentX, heights[k], 572, 648, strips[k]),
                fmt::format("logo{}", 3 - k));
        }
    });
    step([](CutInAnimationCanvas& cut) {
        auto* logo = new SpriteGui("resources/sprites/logo1.png", 50, 50, 1080, 1080);
        logo->color.w = 0.0f;
        cut.AddGui(logo, "pibo-logo");
    });
    // Must run after the other steps, since it looks up by name the parts they added.
    step([](CutInAnimationCanvas& cut) {
        for (int32_t i = 0; i < kBars; ++i) {
            cut.GetGui<Gui>(fmt::format("sprite{}", i))->color = kBarColors[size_t(i)];
        }
        for (int32_t i = 1; i <= 3; ++i) {
            cut.GetGui<Gui>(fmt::format("logo{}", i))->color.w = kStripAlpha;
        }
        cut.GetGui<Gui>("pibo-logo")->scale *= kLogoToStripScale;
        for (const GuiEntry& entry : cut.guis) {
            entry.gui->layer = 1;
        }
        cut.ready = true;
    });
    Engine().inputAllowed = false;
    RequestCursor(CursorKind::MOUSE_ARROW);
}

void CutInAnimationCanvas::Update() {
    if (!ready) {
        return;
    }
    if (SlideBars()) {
        AnimateLogo();
    }
    ++updates;
}

bool CutInAnimationCanvas::SlideBars() {
    const float w = static_cast<float>(Window::Instance->width);
    Gui* logo = GetGui<Gui>("pibo-logo");
    bool settled = true;
    for (int32_t i = 0; i < kBars; ++i) {
        // Bar i starts at update (10 - i) * i: 0, 9, 16, 21, 24.
        if (updates < static_cast<uint64_t>((10 - i) * i)) {
            continue;
        }
        Gui* parts[] = {GetGui<Gui>(fmt::format("sprite{}", i)), GetGui<Gui>(fmt::format("circle{}", i)),
                        GetGui<Gui>(fmt::format("logo{}", i))};
        for (Gui* part : parts) {
            // Bars 0 and 4 carry no strip, hence the null test. Parts left of the middle are
            // skipped too, so the slide-out is not undone here.
            if (part == nullptr || part->posX <= 0.5f * w) {
                continue;
            }
            // Later bars are faster: bar 0 covers the 130 points from 180 to 50 at 4 per update,
            // in 33 updates, bar 4 at 8 per update, in 17. The lower clamp makes a part stop
            // exactly on the middle.
            const float percent =
                std::clamp(part->posX / w * 100.0f - 4.0f - static_cast<float>(i), 50.0f, 200.0f);
            part->posX = percent / 100.0f * w;
            // Copied only while something still slides, so it ends up holding the scale from
            // before the first pulse.
            logoTargetScale = logo->scale;
            settled = false;
        }
    }
    return settled;
}

void CutInAnimationCanvas::AnimateLogo() {
    Gui* logo = GetGui<Gui>("pibo-logo");
    logo->color.w = kLogoAlpha;
    for (int32_t i = 1; i <= 3; ++i) {
        GetGui<Gui>(fmt::format("logo{}", i))->color.w = 0.0f;
    }
    if (logoActive) {
        // The logo wobbles by up to 2 either way while growing towards 0.1 above its resting
        // scale, then straightens and shrinks back, twice over.
        const bool pulse = logoUpdates <= 30 || (logoUpdates >= 91 && logoUpdates <= 120);
        const bool settle =
            (logoUpdates >= 31 && logoUpdates <= 90) || (logoUpdates >= 121 && logoUpdates <= 180);
        if (pulse) {
            logo->rotation = 2.0f * std::cos(static_cast<float>(logoUpdates) * 0.5f);
            logo->scale = StepToward(logo->scale, logoTargetScale + kLogoPulseGrowth, kLogoScaleStep);
        } else if (settle) {
            logo->rotation = 0.0f;
            logo->scale = StepToward(logo->scale, logoTargetScale, kLogoScaleStep);
        }
    }
    // Counted from the bars' arrival: from 131 on, each update shifts every part 4 percent left.
    // By 201, when input returns, that makes 71 shifts, or 284 percent.
    if (logoUpdates > kSlideOutAfter) {
        logoActive = false;
        for (const GuiEntry& entry : guis) {
            entry.gui->MoveByPercent(-4, 0);
        }
    }
    if (logoUpdates > kInputBackAfter) {
        Engine().inputAllowed = true;
    }
    ++logoUpdates;
}
