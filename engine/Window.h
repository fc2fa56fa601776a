#pragma once
#include "engine/TickClock.h"

#include <cstdint>
#include <functional>

// The window record: screen and game-viewport size, focus, and the passes of the main loop.
// One instance, created by the entry point (or a test) and reached through Window::Instance.
struct Window {
    int32_t x = 220; // window corner in windowed mode; 0 in full screen
    int32_t y = 180;
    // Requested client size; in full screen the display's size. Once the device is set up it holds
    // the 16:9 game viewport's size, which every layout and pixel conversion uses.
    uint32_t width = 1366;
    uint32_t height = 768;
    int32_t viewportX = 0; // the game viewport's corner inside the client area
    int32_t viewportY = 0;
    bool fullscreen = true;
    bool hasFocus = false;
    float lastDeltaSeconds = 0.0f;    // the value passed to EventTick: one tick, once the first has run
    uint32_t clearColor = 0x00000000; // ARGB

    TickClock tickClock;
    uint64_t ticksRun = 0; // game time, in ticks since the first pass

    // Runs before each tick, after the pass's input poll. Tests feed input tick by tick through it
    // (calling PollInput themselves); the game leaves it empty.
    std::function<void()> beforeTick;

    // One pass of the main loop: the ticks the measured time holds (input polled once, before the
    // first of them), then one drawn frame: clear, draw pass, the scene, present.
    // False when the scene could not begin (nothing was drawn).
    bool Frame();

    // Keyboard, mouse buttons and pad while the window has the focus and the game takes input;
    // otherwise presses made meanwhile are forgotten. The cursor position is taken either way.
    void PollInput();
    // One tick of the tick pass: EventBeginPlay for objects new to it, EventTick for the rest.
    void RunTick();

    static Window* Instance;
};

// What the frame shows after the draw pass. The engine does not know what is in the picture: the
// game mode, which sees every layer, sets the renderer (without one only the draw pass draws).
using SceneRenderer = void (*)();
void SetSceneRenderer(SceneRenderer renderer);
