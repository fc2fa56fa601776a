#pragma once
#include "ui/SingleScreen.h"

// The pause menu over the frozen view.
class PauseMenu : public SingleScreen<PauseMenu> {
private:
    PauseMenu();
    friend SingleScreen;
};
