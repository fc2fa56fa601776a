/*
 * Builds the board from a child timer canvas and a hidden coin counter, then slides them down
 * together. Update returns early until the clock has arrived, so the coin's pop advances only
 * after the slide.
 */
#include "ui/Canvas_InfoBoard.h"

#include "platform/GlyphRasterizer.h"
#include "ui/Canvas_Timer.h"
#include "ui/FontGui.h"
#include "ui/GUI_Coin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kRestingPercentY = 8.0f;
constexpr float kCoinPopStep = 0.1f;
} // namespace

Canvas_InfoBoard::Canvas_InfoBoard() {
    AddCanvas(new Canvas_Timer(), "timer");
    auto* coins = new FontGui("5", 84, 8, 64, 1, false, kHeavyFaceName);
    coins->visible = false;
    AddGui(coins, "coins");
    auto* coin = new GUI_Coin(0);
    coin->visible = false;
    coin->layer = 3;
    AddGui(coin, "coin");
    // Starts above the top edge; Update slides it in.
    MovePercent(0, -16);
}

void Canvas_InfoBoard::Update() {
    Canvas* timer = GetCanvas("timer");
    FontGui* clock = timer != nullptr ? timer->GetGui<FontGui>("text") : nullptr;
    // The clock's text starts at 8 − 16 = −8 %, so at 1 % an update it arrives after about 16
    // updates.
    if (clock != nullptr && ViewportToPercentY(clock->posY) < kRestingPercentY) {
        MovePercent(0, 1);
        return;
    }
    if (Gui* coin = GetGui<Gui>("coin")) {
        const float c = std::cos(coinPop * std::numbers::pi_v<float> * 0.5f);
        // At coinPop 0 the coin is 0.5 above its base scale and 2 % higher; at 1 the cosine is
        // practically zero and it rests.
        coin->scale = c * 0.5f + coin->baseScale;
        coin->posX = coin->basePosX;
        coin->posY = coin->basePosY - c * PercentToViewportY(2);
    }
    coinPop = std::min(coinPop + kCoinPopStep, 1.0f);
}
