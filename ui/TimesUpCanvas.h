#pragma once
#include "ui/SingleScreen.h"

// The time-up picture with retry and back to the title.
class TimesUpCanvas : public SingleScreen<TimesUpCanvas> {
private:
    TimesUpCanvas();
    friend SingleScreen;
};
