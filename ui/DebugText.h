#pragma once
#include "ui/FontGui.h"

// A small monospace line at the top left with the frame figures while the timing report is on;
// otherwise it has no text and is not drawn.
class DebugText : public FontGui {
public:
    DebugText();
    ~DebugText() override;

    // Takes the latest figures; the text is rebuilt only when they changed.
    void EventTick(float seconds) override;

    static DebugText* Instance;
};
