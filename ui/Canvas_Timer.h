#pragma once
#include "ui/Canvas.h"

// The countdown clock of the info board: a face with a hand that turns once a minute and the whole
// seconds left, turning orange from 10 and red from 5.
class Canvas_Timer : public Canvas {
public:
    Canvas_Timer();

    // Follows the game's timer; before the first timer exists the clock keeps showing 60.
    void Update() override;
    // Hand, number and colour for `seconds` left.
    void ShowTime(float seconds);
};
