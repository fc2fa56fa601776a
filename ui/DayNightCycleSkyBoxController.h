#pragma once
#include "ui/SingleScreen.h"

#include <cstdint>

class DayNightCycleSkyBox;
struct SaveData;

// The day-night bar of the title: a slider with seven notches for the time of day and a button
// that gives the sky back to the local clock.
class DayNightCycleSkyBoxController : public SingleScreen<DayNightCycleSkyBoxController> {
public:
    // Steps the slider notch by notch to `notch` (0 to 6).
    void MoveToNotch(int32_t notch);
    // Lights the slider (mode 1, the slider rules the sky) or the sync button (mode 0, the local
    // clock); the sync button takes clicks only while the slider rules.
    void HighlightByMode(int32_t mode);

private:
    DayNightCycleSkyBoxController();
    friend SingleScreen;
};

// The day-night sky from the save data, with the title's bar showing its mode and notch (there is
// no bar without a game viewport).
DayNightCycleSkyBox* CreateSkyWithBar(const SaveData& saveData);
