/*
 * Grows the board from nothing to its full scale, and shrinks it again once closing is set, by one
 * step per update. The number is switched on or off at once.
 */
#include "ui/LevelBoard.h"

#include "platform/GlyphRasterizer.h"
#include "ui/FontGui.h"
#include "ui/SpriteGui.h"

#include <algorithm>

namespace {
constexpr float kScaleStep = 0.1f;
}

LevelBoard::LevelBoard() {
    auto* sprite = new SpriteGui("resources/sprites/level-board.png", 50, 50, 420, 500);
    AddGui(sprite, "sprite");
    AddGui(new FontGui("1", 48.5f, 52, 120, 1, false, kHeavyFaceName), "text");
    // The full scale has to be saved before the sprite's own is set to zero.
    fullScale = sprite->scale;
    sprite->scale = 0.0f;
}

void LevelBoard::Update() {
    if (Gui* sprite = GetGui<Gui>("sprite")) {
        const float target = closing ? 0.0f : fullScale;
        // min and max stop the step at the target: from 0.95 towards 1 the result is 1, not 1.05.
        const float stepped = sprite->scale < target ? std::min(sprite->scale + kScaleStep, target)
                                                     : std::max(sprite->scale - kScaleStep, target);
        sprite->scale = std::clamp(stepped, 0.0f, fullScale);
    }
    if (Gui* text = GetGui<Gui>("text")) {
        text->visible = !closing;
    }
}
