#pragma once
#include "ui/FontGui.h"

#include <cstdint>

// A stage's best time under its entry in the stage list, "12.34秒"; clear until the stage has one.
class BestTimeText : public FontGui {
public:
    explicit BestTimeText(uint8_t stageIndex);

    // Follows the records: a new best shows when the list comes back.
    void EventTick(float seconds) override;

    uint8_t stageIndex;

private:
    uint32_t shownTicks = 0;
};
