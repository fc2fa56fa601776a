#pragma once
#include <SDL2/SDL.h>
#include <vector>

// What the window system asks of the SDL host beyond SDL itself.
// On X, a tool or window manager may destroy the game's window outright (xdotool windowclose). That
// must end the game through the normal quit, and the requests still under way for the gone window
// must not end the process with an X error. Elsewhere only the window's own thread can destroy it.
class SdlWindowSystem {
public:
    explicit SdlWindowSystem(SDL_Window* window);
    SdlWindowSystem(const SdlWindowSystem&) = delete;
    SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;
    ~SdlWindowSystem();

    // True for the event that tells the window was destroyed.
    bool IsWindowDestroyed(const SDL_Event& event) const;
    // Takes in the errors of requests made so far (destroying the gone window) while they are still ignored.
    static void AwaitErrors();

    // The video drivers of real displays, in the order to try them: left to itself SDL falls back to
    // an invisible off-screen window.
    static std::vector<const char*> VideoDrivers();
};
