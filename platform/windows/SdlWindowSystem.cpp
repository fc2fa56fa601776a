#include "platform/sdl/SdlWindowSystem.h"

// Only the thread that made a window can destroy it here, so nothing outside can take it away.
SdlWindowSystem::SdlWindowSystem(SDL_Window*) {}

SdlWindowSystem::~SdlWindowSystem() = default;

bool SdlWindowSystem::IsWindowDestroyed(const SDL_Event&) const {
    return false;
}

void SdlWindowSystem::AwaitErrors() {}

std::vector<const char*> SdlWindowSystem::VideoDrivers() {
    return {"windows"};
}
