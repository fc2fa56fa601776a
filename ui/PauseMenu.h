#pragma once
#include "ui/Canvas.h"

// The pause menu over the frozen view.
class PauseMenu : public Canvas {
public:
    static PauseMenu* Get(bool recreate = false);
    ~PauseMenu() override;

private:
    PauseMenu();
    template <typename Screen> friend Screen* GetScreen(Screen*&, bool);

    static inline PauseMenu* instance = nullptr;
};
