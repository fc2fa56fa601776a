#pragma once
#include "engine/support/EngineTest.h"
#include "game/Game.h"
#include "platform/VirtualKey.h"
#include "render/HLSL.h"
#include "render/support/RecordingDevice.h"
#include "support/Effects.h"
#include "ui/GlyphCache.h"
#include "ui/ScreenEvents.h"

#include <cmath>

// Widgets on a scripted host and a recording device: the game mode, the two widget effects and a
// game viewport of 1920 × 1080 unless the test picks another size before building its widgets.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseViewport(1920, 1080);
        game = new Game();
        LoadEffect("GUI-DEFAULT");
        LoadEffect("GUI-PANEL");
    }

    void UseViewport(uint32_t width, uint32_t height) {
        window.width = width;
        window.height = height;
    }
    // Cursor in viewport pixels.
    void PointAt(float x, float y) {
        host.MoveCursor(window.viewportX + static_cast<int32_t>(std::lround(x)),
                        window.viewportY + static_cast<int32_t>(std::lround(y)));
    }
    // Presses and releases a mouse button over two frames.
    void ClickWith(int32_t virtualKey) {
        host.Press(virtualKey);
        RunFrames(1);
        host.Release(virtualKey);
        RunFrames(1);
    }

    ScopedRecordingDevice gpu;
    Game* game = nullptr;
};
