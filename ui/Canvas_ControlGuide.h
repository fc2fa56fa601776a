#pragma once
#include "ui/SingleScreen.h"

// The controls along the bottom edge during a stage: tilt, zoom and camera switch, pictured for the
// mouse and keyboard or, while the pad is the device in use, for the pad.
class Canvas_ControlGuide : public SingleScreen<Canvas_ControlGuide> {
private:
    Canvas_ControlGuide();
    friend SingleScreen;
};
