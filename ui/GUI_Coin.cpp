#include "ui/GUI_Coin.h"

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
}
