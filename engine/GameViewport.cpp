/*
 * Fits the largest centred 16:9 rectangle into the client area and gives it to the window record
 * and the host.
 */
#include "engine/GameViewport.h"

#include "engine/Window.h"
#include "platform/Host.h"

GameViewport FitGameViewport(uint32_t clientWidth, uint32_t clientHeight) {
    const float w = static_cast<float>(clientWidth);
    const float h = static_cast<float>(clientHeight);
    GameViewport viewport;
    // A 1280x1024 client has ratio 1.25, so it keeps width 1280, gets height 720 and y = 512 - 360
    // = 152.
    if (w / h < 1.7777778f) {
        viewport.width = clientWidth;
        viewport.height = static_cast<uint32_t>(w * 0.0625f * 9.0f);
        viewport.y = static_cast<int32_t>(clientHeight / 2 - viewport.height / 2);
    } else {
        viewport.height = clientHeight;
        viewport.width = static_cast<uint32_t>(h / 9.0f * 16.0f);
        viewport.x = static_cast<int32_t>(clientWidth / 2 - viewport.width / 2);
    }
    return viewport;
}

void SetUpGameViewport(Window& window, Host& host) {
    // The record must hold the full client size on entry, since the viewport's size replaces it
    // below; callers therefore fetch the client size again before each call.
    const GameViewport viewport = FitGameViewport(window.width, window.height);
    window.width = viewport.width;
    window.height = viewport.height;
    window.viewportX = viewport.x;
    window.viewportY = viewport.y;
    host.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}
