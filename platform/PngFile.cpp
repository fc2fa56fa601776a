#include "platform/PngFile.h"

#include "base/Utf8Path.h"
#include "platform/OsFiles.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <filesystem>

bool SavePngFile(const Image& picture, const std::string& path, std::string& error) {
    // The surface borrows the texels: ARGB8888 is the native-endian 0xAARRGGBB the picture holds.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(picture.texels.data()), static_cast<int>(picture.width),
        static_cast<int>(picture.height), 32, static_cast<int>(picture.width * 4), SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    // Written under another name first, so that nobody sees a half-written picture under its own.
    const std::string partial = path + ".part";
    bool saved = IMG_SavePNG(surface, partial.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        error = SDL_GetError();
    } else {
        saved = MoveFileOver(Utf8Path(partial), Utf8Path(path), error);
    }
    if (!saved) {
        std::error_code ignored;
        std::filesystem::remove(Utf8Path(partial), ignored);
    }
    return saved;
}
