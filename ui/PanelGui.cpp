/*
 * Draws a single-colour quad and leaves its outline to the "GUI-PANEL" effect, which receives the
 * border type, the size and the radii. The quad is built once in the constructor; place, colour
 * and radii are handed over at each drawing, so they can change freely afterwards. If the vertex
 * buffer cannot be made or locked, the panel closes itself.
 */
#include "ui/PanelGui.h"

#include "engine/Window.h"
#include "render/Effect.h"

#include <cmath>
#include <cstring>

PanelGui::PanelGui(float percentX, float percentY, int32_t designWidth, int32_t designHeight,
                   Vector4 panelColor, int32_t borderType, float radius, float pivotX, float pivotY)
    : Gui(percentX, percentY, designWidth, designHeight, pivotX, pivotY), borderType(borderType) {
    // The one radius argument means the clear circle for a ring and the rounded corner otherwise.
    // The other radius stays 0, so a new ring has no outer edge.
    if (borderType == 2) {
        innerBorderRadius = radius;
    } else {
        outerBorderRadius = radius;
    }
    color = panelColor;
    AttachEffect("GUI-PANEL");
    const float w = static_cast<float>(designWidth) / 2;
    const float h = static_cast<float>(designHeight) / 2;
    // Corners in strip order around the origin: a 1920 by 1080 panel spans -960 to 960 and -540 to
    // 540.
    const PositionVertex quad[4] = {{-w, -h, 0}, {w, -h, 0}, {-w, h, 0}, {w, h, 0}};
    vertexBuffer = GetDevice().CreateVertexBuffer(sizeof(quad));
    void* bytes = vertexBuffer ? vertexBuffer->Lock() : nullptr;
    if (bytes == nullptr) {
        Close();
        return;
    }
    std::memcpy(bytes, quad, sizeof(quad));
    vertexBuffer->Unlock();
}

bool PanelGui::IsDrawable() const {
    if (!Gui::IsDrawable()) {
        return false;
    }
    // Only a ring without an outer radius can be clear all over. Without a window there is no
    // scale to test with, so the panel counts as drawable.
    if (borderType != 2 || outerBorderRadius > 0.0f || Window::Instance == nullptr) {
        return true;
    }
    // The farthest pixels are the corners, half the diagonal away. If width and height are 1920
    // and 1080, that is about 1101.5, so a scaled radius of 1101 still draws and 1102 does not.
    const float viewportScale = static_cast<float>(Window::Instance->width) / kDesignWidth;
    // Pixels nearer the centre than the radius less half a pixel get no coverage at all.
    return innerBorderRadius * viewportScale - 0.5f < 0.5f * std::hypot(width, height);
}

void PanelGui::SetEffectParameters(Effect* drawing) {
    const float viewportScale = static_cast<float>(Window::Instance->width) / kDesignWidth;
    drawing->SetMatrix("mat_World", GetWorldMatrix());
    drawing->SetMatrix("mat_World_OnlyPosition", MatrixTranslation(posX, posY, 0.0f));
    mulColor = color;
    drawing->SetVector("mulColor", color);
    drawing->SetVector("vec_ScreenPos", {offsetX + posX, offsetY + posY, 0.0f, 0.0f});
    drawing->SetFloat("width", width);
    drawing->SetFloat("height", height);
    drawing->SetInt("enum_BorderType", borderType);
    // The radii stay in design pixels in the members and are scaled here by the current window
    // width, so they follow a resize.
    drawing->SetFloat("outerBorderRadius", viewportScale * outerBorderRadius);
    drawing->SetFloat("innerBorderRadius", viewportScale * innerBorderRadius);
}

bool PanelGui::Draw(Effect*) {
    GpuDevice& device = GetDevice();
    device.SetStreamSource(vertexBuffer.get(), sizeof(PositionVertex));
    device.SetVertexFormat(VertexFormat::Position);
    device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
    return true;
}

void PanelGui::Close() {
    Gui::Close();
    vertexBuffer.reset();
}
