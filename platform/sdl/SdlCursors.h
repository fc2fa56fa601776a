#pragma once
#include "platform/Host.h"

#include <SDL2/SDL.h>
#include <memory>
#include <string>
#include <vector>

struct CursorHotSpot {
    int x = 0;
    int y = 0;
};

// The hot spot of a cursor or icon file's first image, scaled to size: the two 16-bit values at
// bytes 10 and 12 (where a .cur keeps it, and where our .ico files keep it too). A value outside the
// image, or a file too short, gives the top-left corner.
CursorHotSpot ReadCursorHotSpot(const std::string& path, int size);

// Cursors made from image files and the system wait cursor; all freed with this object.
class SdlCursors {
public:
    // The image scaled to size x size pixels, with the file's hot spot.
    HostCursor* LoadFile(const std::string& path, int size);
    HostCursor* Wait();
    void Set(HostCursor* cursor);

private:
    HostCursor* Keep(SDL_Cursor* cursor);

    std::vector<std::unique_ptr<HostCursor>> cursors;
    HostCursor* wait = nullptr;
};
