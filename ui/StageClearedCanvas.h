#pragma once
#include "ui/SingleScreen.h"

#include <cstdint>

// The stage-cleared panel: the clear time and invisible hotspots over the panel's three buttons
// (back to the title, next stage, retry).
class StageClearedCanvas : public SingleScreen<StageClearedCanvas> {
public:
    // "クリアタイム:{}秒" for a stage finished with secondsLeft on the clock.
    void SetClearTime(float secondsLeft);
    // "ベスト: {:.2f}秒" under it for a best of `bestTicks` ticks (nothing without one), and the
    // "新記録！" badge when this clear set it.
    void SetBest(uint32_t bestTicks, bool newRecord);

private:
    StageClearedCanvas();
    friend SingleScreen;
};

// Whole seconds used of the 60: the clock shows the seconds left rounded up, so a clear with
// 59.2 s left took 0 s.
int32_t ClearTimeSeconds(float secondsLeft);
