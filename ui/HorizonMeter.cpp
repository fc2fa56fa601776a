/*
 * Shows the board's tilt as a dot moving inside a ring, with a label naming the assist level.
 * EventTick decides from the assist level, the game phase and the camera mode whether the meter is
 * shown, and refreshes the label. Update moves the dot from its base position and lays the widgets
 * out again for the camera mode.
 */
#include "ui/HorizonMeter.h"

#include "engine/PlayState.h"
#include "engine/Window.h"
#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "render/Camera.h"
#include "stage/Stage.h"
#include "storage/SaveData.h"
#include "ui/FontGui.h"
#include "ui/PanelGui.h"
#include "ui/Translation.h"

#include <fmt/format.h>

namespace {

constexpr float kRadiansToDegrees = 57.295776f;
constexpr float kDotPixelsPerDegree = 1.5f; // design pixels
constexpr float kLabelDrop = 180.0f;        // design pixels below the label's anchor

int32_t CameraMode() {
    return Camera::Instance != nullptr ? Camera::Instance->mode : 0;
}

float ViewportWidth() {
    return static_cast<float>(Window::Instance->width);
}
float ViewportHeight() {
    return static_cast<float>(Window::Instance->height);
}

void PlaceAt(Gui* gui, float x, float y) {
    // The base moves along with the position because Update adds the tilt to the base, not to the
    // last position.
    gui->posX = gui->basePosX = x;
    gui->posY = gui->basePosY = y;
}

PanelGui* MeterPanel(int32_t size, float alpha, int32_t borderType, float radius) {
    auto* panel = new PanelGui(0, 0, size, size, {1, 1, 1, alpha}, borderType, radius);
    // Lower left, a tenth of the width in from both edges.
    PlaceAt(panel, 0.1f * ViewportWidth(), ViewportHeight() - 0.12f * ViewportWidth());
    return panel;
}

// The label's backing panel.
constexpr int32_t kLabelRoom = 320;

} // namespace

HorizonMeter::HorizonMeter() {
    constexpr float half = 128.0f / 255.0f;
    AddGui(MeterPanel(320, 32.0f / 255.0f, 0, 0.0f), "back");
    AddGui(MeterPanel(8, half, 1, 0.0f), "e0");
    AddGui(MeterPanel(16, half, 1, 0.0f), "e1");
    PanelGui* ring = MeterPanel(256, half, 2, 120.0f);
    ring->outerBorderRadius = 128.0f;
    AddGui(ring, "e2");

    auto* labelBack = new PanelGui(10, 88, 320, 40, {1, 1, 1, half}, 0, 0.0f);
    // The drop is kept in the offset, not in the position, so it survives when Update moves the
    // anchors.
    labelBack->offsetY = kLabelDrop * labelBack->scale;
    AddGui(labelBack, "assist-mode-text-back");
    // Set before the label is made, since the label's caption function reads this field.
    shownAssistLevel = SaveInPlay() != nullptr ? SaveInPlay()->assistLevel : 0;
    auto* label = new FontGui([this] { return TrFormat("アシストモード: {}", shownAssistLevel); }, 4, 96, 28,
                              1, false, kHeavyFaceName);
    label->room = kLabelRoom;
    label->offsetY = kLabelDrop * label->scale;
    AddGui(label, "assist-mode-text");
    Hide();
}

void HorizonMeter::EventTick(float seconds) {
    Canvas::EventTick(seconds);
    // With no save in play the level counts as 0, which hides the meter.
    const uint8_t assistLevel = SaveInPlay() != nullptr ? SaveInPlay()->assistLevel : 0;
    if (assistLevel == 0) {
        Hide();
        return;
    }
    const int32_t mode = CameraMode();
    if (CurrentPhase() == GamePhase::STAGE_INTRO || mode == 1 || mode == 2) {
        Show();
    } else {
        Hide();
    }
    // Comes after Show so that these two parts end up hidden whatever Show did to them.
    if (mode == 2) {
        // Around the followed ball the disc would cover the board.
        GetGui<Gui>("back")->visible = false;
        GetGui<Gui>("assist-mode-text-back")->visible = false;
    }
    if (assistLevel != shownAssistLevel) {
        // The new level has to be stored before ShowCaption, as the caption is built from this
        // field.
        shownAssistLevel = assistLevel;
        GetGui<FontGui>("assist-mode-text")->ShowCaption();
    }
}

void HorizonMeter::Update() {
    if (Stage::Instance != nullptr) {
        Gui* dot = GetGui<Gui>("e1");
        // The tilt is in radians: at scale 1 a tilt of 0.1 moves the dot 0.1 × 57.3 × 1.5, about
        // 8.6 pixels.
        const float pixelsPerUnit = kRadiansToDegrees * kDotPixelsPerDegree * dot->scale;
        dot->posX = Stage::Instance->tiltX * pixelsPerUnit + dot->basePosX;
        // Screen y grows downward, so subtracting makes a positive tiltY move the dot up.
        dot->posY = dot->basePosY - Stage::Instance->tiltY * pixelsPerUnit;
    }

    const int32_t mode = CameraMode();
    const GamePhase phase = CurrentPhase();
    // During play the layout is redone only when the camera mode changes; in other phases it runs
    // on each update.
    if (mode == lastCameraMode && phase == GamePhase::PLAYING) {
        return;
    }
    lastCameraMode = mode;
    const float w = ViewportWidth();
    const float h = ViewportHeight();
    if (phase == GamePhase::STAGE_INTRO || mode == 1) {
        for (const GuiEntry& entry : guis) {
            // This places the dot too and overwrites the tilt position set above, so the dot rests
            // in the ring's centre throughout the stage intro.
            PlaceAt(entry.gui, 0.1f * w, h - 0.12f * w);
        }
    } else if (mode == 2) {
        // The ring and its dots centred on the view, around the followed ball; the label stays low left.
        for (const GuiEntry& entry : guis) {
            if (dynamic_cast<FontGui*>(entry.gui) != nullptr) {
                PlaceAt(entry.gui, 0.06f * w, 0.8f * h);
            } else {
                PlaceAt(entry.gui, 0.5f * w, 0.5f * h);
            }
        }
    }
}
