/*
 * Keeps the program running when its X11 window is destroyed from outside, and reports that
 * destruction. The constructor records the window in file-level variables, installs an X error
 * handler and enables SDL's system events, which IsWindowDestroyed then examines. The variables
 * outlive the object, so errors that AwaitErrors collects after the window is gone are still
 * recognised.
 */
#include "platform/sdl/SdlWindowSystem.h"

#include "base/Debug.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

Display* watchedDisplay = nullptr;
::Window watchedWindow = 0;
XErrorHandler previousHandler = nullptr;

int IgnoreErrorsOfGoneWindow(Display* display, XErrorEvent* error) {
    if (watchedWindow != 0 && error->resourceid == watchedWindow) {
        DebugPrint("[ Window ] X error {} on the game window ignored\n", static_cast<int>(error->error_code));
        return 0;
    }
    // Other errors go to the handler that was there before.
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

} // namespace

SdlWindowSystem::SdlWindowSystem(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    watchedDisplay = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    // The static runs this once per process. A second installation would store this handler as its
    // own predecessor, and forwarding would then recurse without end.
    static const XErrorHandler installed = previousHandler = XSetErrorHandler(IgnoreErrorsOfGoneWindow);
    (void)installed;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

SdlWindowSystem::~SdlWindowSystem() {
    if (watchedWindow != 0) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    }
}

void SdlWindowSystem::AwaitErrors() {
    if (watchedDisplay != nullptr) {
        // Waits until the X server has handled all requests, so their errors arrive during this
        // call.
        XSync(watchedDisplay, False);
    }
}

bool SdlWindowSystem::IsWindowDestroyed(const SDL_Event& event) const {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XEvent& xevent = event.syswm.msg->msg.x11.event;
    return xevent.type == DestroyNotify && xevent.xdestroywindow.window == watchedWindow;
}

std::vector<const char*> SdlWindowSystem::VideoDrivers() {
    // X11 is tried first even in a Wayland session, where Wayland is the fallback.
    if (SDL_getenv("WAYLAND_DISPLAY") != nullptr) {
        return {"x11", "wayland"};
    }
    return {"x11"};
}
