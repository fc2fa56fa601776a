#pragma once
#include "ui/Canvas.h"

// The controls along the bottom edge during a stage: tilt, zoom and camera switch, pictured for the
// mouse and keyboard or, while the pad is the device in use, for the pad.
class Canvas_ControlGuide : public Canvas {
public:
    static Canvas_ControlGuide* Get(bool recreate = false);
    ~Canvas_ControlGuide() override;

private:
    Canvas_ControlGuide();
    template <typename Screen> friend Screen* GetScreen(Screen*&, bool);

    static inline Canvas_ControlGuide* instance = nullptr;
};
