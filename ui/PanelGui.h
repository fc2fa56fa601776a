#pragma once
#include "ui/Gui.h"

#include <memory>

// A flat shape in one colour drawn by the "GUI-PANEL" effect: a rounded rectangle (border type 0),
// a capsule (1) or a ring around the centre (2; with no outer radius, everything but a clear
// circle). Radii are design pixels.
class PanelGui : public Gui {
public:
    PanelGui(float percentX, float percentY, int32_t designWidth, int32_t designHeight, Vector4 panelColor,
             int32_t borderType, float radius, float pivotX = 0.0f, float pivotY = 0.0f);

    void SetEffectParameters(Effect* drawing) override;
    bool Draw(Effect* drawing) override;
    void Close() override;
    const char* EffectKey() const override { return "GUI-PANEL"; }
    // A ring whose clear circle covers the whole panel (the opened iris) shows nothing; it is left out
    // so the software renderer does not shade a screenful of clear pixels every frame.
    bool IsDrawable() const override;

    int32_t borderType;
    float outerBorderRadius = 0.0f;
    float innerBorderRadius = 0.0f;
    std::shared_ptr<GpuVertexBuffer> vertexBuffer;
};
