#pragma once
#include "ui/Canvas.h"

// The board at the top during a stage: the countdown clock (and a coin counter that stays hidden).
class Canvas_InfoBoard : public Canvas {
public:
    static Canvas_InfoBoard* Get(bool recreate = false);
    ~Canvas_InfoBoard() override;

    void Update() override;

    float coinPop = 1.0f; // the coin's pop animation, 1 at rest

private:
    Canvas_InfoBoard();
    template <typename Screen> friend Screen* GetScreen(Screen*&, bool);

    static inline Canvas_InfoBoard* instance = nullptr;
};
