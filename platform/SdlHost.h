#pragma once
#include "platform/Host.h"

#include <cstdint>
#include <memory>
#include <string>

struct WindowSettings {
    std::string title = "PIBO";
    // A borderless window covering the primary display at (0, 0); otherwise a captioned window with
    // a client area of width x height at (x, y), of fixed size unless resizable.
    bool fullscreen = true;
    bool resizable = false;
    int32_t x = 220;
    int32_t y = 180;
    uint32_t width = 1366;
    uint32_t height = 768;
    // Never mapped on screen (tests that only need a context).
    bool hidden = false;
};

// Opens the window with an OpenGL 3.3 core context (24-bit depth, 8-bit stencil) made current,
// depth testing and alpha blending on. On failure returns null and a one-line reason in error.
std::unique_ptr<Host> CreateSdlHost(const WindowSettings& settings, std::string& error);
