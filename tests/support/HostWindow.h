#pragma once
#include "engine/Window.h"
#include "platform/Host.h"
#include "platform/ScriptedHost.h"

// A window record that is the program's window (Window::Instance) for as long as it lives.
class WindowInUse {
public:
    WindowInUse() { Window::Instance = &window; }
    ~WindowInUse() { Window::Instance = nullptr; }
    WindowInUse(const WindowInUse&) = delete;
    WindowInUse& operator=(const WindowInUse&) = delete;

    Window window;
};

// A scripted host and a window record, the program's (GetHost(), Window::Instance) for as long as they
// live. Fixtures derive from it and reach them as `host` and `window`.
class ScriptedHostAndWindow : public WindowInUse {
public:
    ScriptedHostAndWindow() { SetHost(&host); }
    ~ScriptedHostAndWindow() { SetHost(nullptr); }

    ScriptedHost host;
};
