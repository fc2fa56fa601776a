#pragma once
#include "platform/Host.h"

#include <SDL2/SDL.h>
#include <memory>
#include <string>
#include <vector>

// Cursors made from image files and the system wait cursor; all freed with this object.
class SdlCursors {
public:
    // The image scaled to size x size pixels. The hot spot comes from a .cur file's header;
    // an .ico has none and points with its top-left corner.
    HostCursor* LoadFile(const std::string& path, int size);
    HostCursor* Wait();
    void Set(HostCursor* cursor);

private:
    HostCursor* Keep(SDL_Cursor* cursor);

    std::vector<std::unique_ptr<HostCursor>> cursors;
    HostCursor* wait = nullptr;
};
