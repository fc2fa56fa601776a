#pragma once
#include "ui/SpriteGui.h"

#include <cstdint>

// A coin beside the info board's counter. Kind 0 sits still; kind 1 drops in from above the top
// edge and, once in place, makes the board's coin pop and closes itself.
class GUI_Coin : public SpriteGui {
public:
    explicit GUI_Coin(int32_t kind);

    void EventTick(float seconds) override;

    int32_t kind;
};
