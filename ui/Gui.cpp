/*
 * Places, hit-tests and positions for drawing the 2D widgets, in viewport pixels. The constructor
 * turns percent positions and design sizes into pixels from the window's size at that moment. Each
 * tick tests the cursor or the key focus against the widget and sends hover events on a change;
 * the mouse button handlers then act on the flag that test left behind. GetWorldMatrix and
 * InitEffect supply the two transforms of a draw, first to pixels and then to clip space.
 */
#include "ui/Gui.h"

#include "engine/EngineState.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "render/Effect.h"
#include "ui/KeyFocus.h"

#include <numbers>

namespace {

float ViewportWidth() {
    return static_cast<float>(Window::Instance->width);
}
float ViewportHeight() {
    return static_cast<float>(Window::Instance->height);
}

} // namespace

float PercentToViewportX(float percent) {
    return ViewportWidth() * percent / 100.0f;
}
float PercentToViewportY(float percent) {
    return ViewportHeight() * percent / 100.0f;
}
float ViewportToPercentX(float pixels) {
    return pixels * 100.0f / ViewportWidth();
}
float ViewportToPercentY(float pixels) {
    return pixels * 100.0f / ViewportHeight();
}

// Later members are computed from earlier ones, so posX, posY and scale must stay declared ahead
// of the base values, offsets and sizes. Height is scaled by the width ratio too: in a viewport
// 960 pixels wide a 64 by 64 design box becomes 32 by 32.
Gui::Gui(float percentX, float percentY, int32_t designWidth, int32_t designHeight, float pivotX,
         float pivotY)
    : posX(PercentToViewportX(percentX)), posY(PercentToViewportY(percentY)),
      scale(ViewportWidth() / kDesignWidth), basePosX(posX), basePosY(posY), baseScale(scale),
      offsetX(pivotX * scale), offsetY(pivotY * scale), width(static_cast<float>(designWidth) * scale),
      height(static_cast<float>(designHeight) * scale) {
    objectType = ObjectType::Gui;
}

Gui::~Gui() {
    // Otherwise the key focus would go on pointing at a destroyed widget.
    if (KeyFocus() == this) {
        SetKeyFocus(nullptr);
    }
}

void Gui::InitEffect(Effect* drawing) {
    Matrix projection(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // At a width of 1920, x = 0 maps to -1 and x = 1920 to 1. The negative y factor puts y = 0 at
    // the top edge.
    projection._11 = 2.0f / ViewportWidth();
    projection._22 = -2.0f / ViewportHeight();
    projection._33 = 1.0f;
    projection._44 = 1.0f;
    projection._41 = -1.0f;
    projection._42 = 1.0f;
    matProj = projection;
    drawing->SetMatrix("mat_Proj", matProj);
    drawing->SetTechnique("Main");
}

void Gui::Close() {
    if (!closed) {
        visible = false;
        closed = true;
    }
}

void Gui::EventHoverBegin() {
    RequestCursor(CursorKind::MOUSE_HAND);
}

void Gui::EventHoverEnd() {
    RequestCursor(CursorKind::MOUSE_ARROW);
}

void Gui::EventPress(MouseButtonEvent&) {}

void Gui::EventClick(MouseButtonEvent&) {
    RequestCursor(CursorKind::MOUSE_ARROW);
}

void Gui::EventTick(float) {
    UpdateHover();
}

bool Gui::CanHover() const {
    return inputEnabled && Engine().inputAllowed && visible && AnchorOnScreen();
}

bool Gui::AnchorOnScreen() const {
    return posX >= 0.0f && posX < ViewportWidth() && posY >= 0.0f && posY < ViewportHeight();
}

void Gui::UpdateHover() {
    // A widget that can't be hovered keeps its last hover flags and sends no event.
    if (!CanHover()) {
        return;
    }
    if (KeyFocusDrives()) {
        hovered = KeyFocus() == this;
    } else {
        const ClientPoint cursor = CursorPosition();
        // Widget positions count from the viewport's corner, so the viewport's place in the window
        // is taken off the cursor first.
        const float x = static_cast<float>(cursor.x - Window::Instance->viewportX);
        const float y = static_cast<float>(cursor.y - Window::Instance->viewportY);
        hovered = posX - width * 0.5f <= x && x <= posX + width * 0.5f && posY - height * 0.5f <= y &&
                  y <= posY + height * 0.5f;
    }
    if (hovered != wasHovered) {
        if (hovered) {
            EventHoverBegin();
        } else {
            EventHoverEnd();
        }
        wasHovered = hovered;
    }
}

void Gui::EventMouseButtonDown(MouseButtonEvent& event) {
    if (hovered) {
        EventPress(event);
    }
    if (event.button == 0 && hovered) {
        pressed = true;
    }
}

void Gui::EventMouseButtonUp(MouseButtonEvent& event) {
    if (hovered) {
        EventClick(event);
        // wasHovered is left alone: if the pointer is still over the widget at the next test, no
        // second hover begin is sent.
        hovered = false;
    }
    if (event.button == 0) {
        pressed = false;
    }
}

Matrix Gui::GetWorldMatrix() const {
    // The leftmost matrix applies first, so the shape is scaled and turned about its own origin
    // before it is moved.
    return MatrixMultiply(MatrixMultiply(MatrixScaling(scale, scale, 1.0f),
                                         MatrixRotationZ(rotation * std::numbers::pi_v<float> / 180.0f)),
                          MatrixTranslation(posX + offsetX, posY + offsetY, 0.0f));
}

void Gui::MoveByPercent(float dx, float dy) {
    posX += PercentToViewportX(dx);
    posY += PercentToViewportY(dy);
}
