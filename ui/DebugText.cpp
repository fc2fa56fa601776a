/*
 * Polls LatestFrameSummary() at every tick and shows it as text. The comparison comes before
 * SetText() because that call creates a font each time it gets a non-empty text.
 */
#include "ui/DebugText.h"

#include "engine/FrameStats.h"
#include "platform/GlyphRasterizer.h"

DebugText* DebugText::Instance = nullptr;

DebugText::DebugText() : FontGui("", 1, 2, 24, 2, false, kMonospaceFaceName) {
    layer = 0;
    inputEnabled = false;
    Instance = this;
}

DebugText::~DebugText() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void DebugText::EventTick(float seconds) {
    FontGui::EventTick(seconds);
    // The figures are ASCII, the same bytes in Shift-JIS.
    if (LatestFrameSummary() != text) {
        SetText(LatestFrameSummary());
    }
}
