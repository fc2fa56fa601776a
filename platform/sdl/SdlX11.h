#pragma once
#include <SDL2/SDL.h>

// A tool or window manager may destroy the game's X window outright (xdotool windowclose). That
// must end the game through the normal quit, and the requests still under way for the gone window
// must not end the process with an X error.
class X11WindowWatch {
public:
    explicit X11WindowWatch(SDL_Window* window);
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;
    ~X11WindowWatch();

    // True for the event that tells the window was destroyed.
    bool IsWindowDestroyed(const SDL_Event& event) const;
    // Takes in the errors of requests made so far (destroying the gone window) while they are still ignored.
    static void AwaitErrors();
};
