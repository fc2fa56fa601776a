/*
 * Draws the stage, when one exists, then the widgets; does nothing without a device.
 */
#include "game/FrameRenderer.h"

#include "platform/GpuDevice.h"
#include "stage/Stage.h"
#include "ui/GuiLayers.h"

void RenderScene() {
    if (!HasDevice()) {
        return;
    }
    if (Stage::Instance != nullptr) {
        Stage::Instance->DrawScene();
    }
    DrawGuiLayers();
}
