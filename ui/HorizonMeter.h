#pragma once
#include "ui/SingleScreen.h"

#include <cstdint>

// The assist meter: a bubble level of the board's tilt.
class HorizonMeter : public SingleScreen<HorizonMeter> {
public:
    void EventTick(float seconds) override;
    void Update() override;

    int32_t lastCameraMode = 0;
    // The level the label names: the label is set again only when it changes.
    uint8_t shownAssistLevel = 0;

private:
    HorizonMeter();
    friend SingleScreen;
};
