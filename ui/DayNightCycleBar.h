#pragma once
#include "ui/FontGui.h"
#include "ui/PanelGui.h"
#include "ui/SpriteGui.h"

#include <cstdint>

// The widgets of the day-night bar (DayNightCycleSkyBoxController).

// The slider's track.
class DayNightCycleBar : public SpriteGui {
public:
    DayNightCycleBar();
};

// The slider's knob; follows the cursor while dragged and glides back onto the notch afterwards.
class DayNightCycleBar_SliderSprite : public PanelGui {
public:
    DayNightCycleBar_SliderSprite();
    ~DayNightCycleBar_SliderSprite() override;

    static inline DayNightCycleBar_SliderSprite* Instance = nullptr;
};

// The invisible hotspot over the knob. Dragging it jumps from notch to notch, at most one notch each
// way per frame, and sets the sky's preset time.
class DayNightCycleBar_SliderButton : public FontGui {
public:
    DayNightCycleBar_SliderButton();

    // Any button pressed on it hands the sky to the slider at the current notch.
    void EventPress(MouseButtonEvent& event) override;
    void EventTick(float seconds) override;
    // Left and Right with the key focus on it move the knob a notch, within the track; the knob is
    // larger meanwhile.
    bool TakesKeyFocus() const override { return true; }
    bool StepSideways(int32_t direction) override;

    // One notch right (+1) or left (-1); the knob comes along.
    void StepNotch(int32_t direction);

    // Hands the sky to the slider at the current notch, and the save with it.
    void TakeTheSky();

    float targetX;          // viewport pixels: where the knob rests
    int32_t notch = 0;      // 0 to 6
    float notchStep = 1.9f; // percent of the viewport width between notches

    static constexpr int32_t kLastNotch = 6;
};

// The clock icon: "follow the local clock".
class DayNightCycleBar_SyncLocalDateTimeButtonSprite : public SpriteGui {
public:
    DayNightCycleBar_SyncLocalDateTimeButtonSprite();
};

// The invisible hotspot over the clock icon: gives the sky back to the local clock.
class DayNightCycleBar_SyncLocalDateTimeButtonDummy : public FontGui {
public:
    DayNightCycleBar_SyncLocalDateTimeButtonDummy();

    void EventClick(MouseButtonEvent& event) override;
    bool TakesKeyFocus() const override { return true; }
};
