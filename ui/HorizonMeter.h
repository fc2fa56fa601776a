#pragma once
#include "ui/Canvas.h"

#include <cstdint>

// The assist meter: a bubble level of the board's tilt.
class HorizonMeter : public Canvas {
public:
    static HorizonMeter* Get();
    ~HorizonMeter() override;

    void EventTick(float seconds) override;
    void Update() override;

    int32_t lastCameraMode = 0;

private:
    HorizonMeter();
    template <typename Screen> friend Screen* GetScreen(Screen*&, bool);

    static inline HorizonMeter* instance = nullptr;
};
