/*
 * Moves a dropping coin 2 percent of the height per tick and stops it at 7. The tick after it gets
 * there fires coinLanded() and closes it; the closed test keeps later ticks from firing again.
 */
#include "ui/GUI_Coin.h"

#include "ui/ScreenEvents.h"

#include <algorithm>

GUI_Coin::GUI_Coin(int32_t coinKind)
    : SpriteGui("resources/sprites/coin.png", 80, 8, 60, 60), kind(coinKind) {
    if (kind == 1) {
        posX = PercentToViewportX(80);
        posY = PercentToViewportY(-8);
    }
}

void GUI_Coin::EventTick(float seconds) {
    if (closed) {
        return;
    }
    SpriteGui::EventTick(seconds);
    if (kind != 1) {
        return;
    }
    const float restY = PercentToViewportY(7);
    if (posY < restY) {
        posY = std::min(posY + PercentToViewportY(2), restY);
        return;
    }
    posX = PercentToViewportX(80);
    posY = restY;
    GetScreenEvents().coinLanded();
    Close();
}
