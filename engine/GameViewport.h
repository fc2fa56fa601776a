#pragma once
#include <cstdint>

struct Window;
class Host;

// The 16:9 picture inside the client area, letterboxed or pillarboxed.
struct GameViewport {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;

    friend bool operator==(const GameViewport&, const GameViewport&) = default;
};

// Full width when the client is narrower than 16:9, otherwise full height; the corner centres it.
GameViewport FitGameViewport(uint32_t clientWidth, uint32_t clientHeight);

// Fits the viewport to the window's client size and makes it the device's: from now on the window
// record's width and height are the viewport's, and viewportX/viewportY its corner.
void SetUpGameViewport(Window& window, Host& host);
