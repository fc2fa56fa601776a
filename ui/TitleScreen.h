#pragma once
#include "ui/SingleScreen.h"
#include "ui/SpriteGui.h"

#include <cstdint>

// The first screen: five menu entries on the left over a side panel, the logo and the version.
// The menu slides out to the left when a stage or the stage list is chosen, and back in.
class TitleScreen : public SingleScreen<TitleScreen> {
public:
    // One slide step of 60 viewport pixels; "続ける" usable once a later stage has been reached.
    void Update() override;

    bool slideOut = false;
    int32_t slideStep = 0; // 0 home, down to -19 out

private:
    TitleScreen();
    friend SingleScreen;
};

// The full-screen side panel behind the title and stage menus.
class TitleSideArea : public SpriteGui {
public:
    TitleSideArea();
};
