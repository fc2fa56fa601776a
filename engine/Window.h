#pragma once
#include <cstdint>

// The window record: screen and game-viewport size, focus and the frame's time step.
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
    float lastDeltaSeconds = 0.0f;    // the value passed to EventTick in the current frame
    uint32_t clearColor = 0x00000000; // ARGB

    // Frame clock in nanoseconds of the host's monotonic clock.
    int64_t previousFrameTime = 0;
    int64_t currentFrameTime = 0;

    // One frame: clear, draw pass, input poll, time step, tick pass, present.
    // False when the scene could not begin (the rest of the frame is skipped).
    bool Frame();

    static Window* Instance;
};

// Cleared by screens during fades and animations: no keyboard, mouse-button or pad input is polled.
extern bool inputAllowed;
