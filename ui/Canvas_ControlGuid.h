#pragma once
#include "ui/Canvas.h"

// The controls along the bottom edge during a stage: tilt, zoom and camera switch.
class Canvas_ControlGuid : public Canvas {
public:
    static Canvas_ControlGuid* Get(bool recreate = false);
    ~Canvas_ControlGuid() override;

private:
    Canvas_ControlGuid();
    template <typename Screen> friend Screen* GetScreen(Screen*&, bool);

    static inline Canvas_ControlGuid* instance = nullptr;
};
