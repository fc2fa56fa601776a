/*
 * Turns image files and the system's wait cursor into SDL cursors. LoadFile decodes and scales the
 * picture, takes its hot spot from the file header with ReadCursorHotSpot, and passes the cursor
 * to Keep, which stores it. The pointers handed out belong to SdlCursors, so callers must not free
 * them or use them after it is gone.
 */
#include "platform/sdl/SdlCursors.h"

#include "base/Debug.h"
#include "base/Utf8Path.h"

#include <SDL2/SDL_image.h>
#include <fstream>

namespace {

class SdlCursor : public HostCursor {
public:
    explicit SdlCursor(SDL_Cursor* cursor) : cursor(cursor) {}
    ~SdlCursor() override { SDL_FreeCursor(cursor); }
    SDL_Cursor* const cursor;
};

uint16_t ReadLittle16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

} // namespace

CursorHotSpot ReadCursorHotSpot(const std::string& path, int size) {
    unsigned char header[14] = {};
    std::ifstream file(Utf8Path(path), std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
        return {};
    }
    // The size is stored in one byte, where 0 stands for 256.
    const int width = header[6] == 0 ? 256 : header[6];
    const int height = header[7] == 0 ? 256 : header[7];
    const int x = ReadLittle16(header + 10);
    const int y = ReadLittle16(header + 12);
    if (x >= width || y >= height) {
        return {};
    }
    // A hot spot at 8 in a 32-pixel image becomes 8 * 48 / 32 = 12 at size 48. As x is below
    // width, the result stays below size.
    return {x * size / width, y * size / height};
}

HostCursor* SdlCursors::LoadFile(const std::string& path, int size) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        DebugPrint("[ Cursor ] {}: {}\n", path, IMG_GetError());
        return nullptr;
    }
    // A common 32-bit format lets SDL_SoftStretchLinear work whatever the file's own format was.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    SDL_Surface* sized = nullptr;
    if (image != nullptr && (image->w != size || image->h != size)) {
        sized = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        if (sized != nullptr && SDL_SoftStretchLinear(image, nullptr, sized, nullptr) != 0) {
            SDL_FreeSurface(sized);
            sized = nullptr;
        }
        SDL_FreeSurface(image);
        // If scaling failed, sized is null and the check below reports it.
        image = sized;
    }
    if (image == nullptr) {
        DebugPrint("[ Cursor ] {}: {}\n", path, SDL_GetError());
        return nullptr;
    }
    const CursorHotSpot hotSpot = ReadCursorHotSpot(path, size);
    SDL_Cursor* cursor = SDL_CreateColorCursor(image, hotSpot.x, hotSpot.y);
    SDL_FreeSurface(image);
    if (cursor == nullptr) {
        DebugPrint("[ Cursor ] {}: {}\n", path, SDL_GetError());
        return nullptr;
    }
    return Keep(cursor);
}

HostCursor* SdlCursors::Wait() {
    // Created on first use and then reused; after a failure the next call tries again.
    if (wait == nullptr) {
        if (SDL_Cursor* cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT)) {
            wait = Keep(cursor);
        }
    }
    return wait;
}

void SdlCursors::Set(HostCursor* cursor) {
    // Null leaves the current cursor in place. Other pointers must come from this class, as the
    // cast is unchecked.
    if (cursor != nullptr) {
        SDL_SetCursor(static_cast<SdlCursor*>(cursor)->cursor);
    }
}

HostCursor* SdlCursors::Keep(SDL_Cursor* cursor) {
    // The vector holds pointers, so a cursor's address stays the same when the vector grows.
    cursors.push_back(std::make_unique<SdlCursor>(cursor));
    return cursors.back().get();
}
