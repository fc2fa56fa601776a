#pragma once
#include "ui/SingleScreen.h"

// The board at the top during a stage: the countdown clock (and a coin counter that stays hidden).
class Canvas_InfoBoard : public SingleScreen<Canvas_InfoBoard> {
public:
    void Update() override;

    float coinPop = 1.0f; // the coin's pop animation, 1 at rest

private:
    Canvas_InfoBoard();
    friend SingleScreen;
};
