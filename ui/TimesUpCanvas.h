#pragma once
#include "ui/Canvas.h"

// The time-up picture with retry and back to the title.
class TimesUpCanvas : public Canvas {
public:
    static TimesUpCanvas* Get();
    ~TimesUpCanvas() override;

private:
    TimesUpCanvas();
    template <typename Screen> friend Screen* GetScreen(Screen*&, bool);

    static inline TimesUpCanvas* instance = nullptr;
};
