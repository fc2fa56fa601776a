#pragma once
#include "ui/SingleScreen.h"

#include <cstdint>

class PanelGui;

// The full-screen iris: a black panel with a clear circle in the middle whose radius opens the
// picture at start, covers the return to the title and closes it for good when the game quits.
// A new one starts with the screen black.
class Canvas_FadeAnimation : public SingleScreen<Canvas_FadeAnimation> {
public:
    // Closes fast; once the screen is covered the game goes back to the title.
    void CloseForTitle();
    // Closes slowly; 300 ms after the screen is covered the program quits.
    void CloseForQuit();
    // Opens again at the current speed.
    void Open();

    void Update() override;

    PanelGui* Panel() const;

    int8_t fadeMode = -1; // -1 first opening, 0 opening, 1 closing for the title, 2 closing to quit
    int8_t fadeSpeed = 1;
    uint8_t warmupUpdates = 0;
    bool titleReached = false; // the closing for the title has raised its event

    static constexpr float kOpenRadius = 2304.0f; // design pixels: the whole screen is clear

private:
    Canvas_FadeAnimation();
    friend SingleScreen;
};
