#include "platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

std::optional<Image> LoadImageFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // ARGB8888 is a native-endian 0xAARRGGBB per pixel, the layout Image keeps.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        return std::nullopt;
    }
    Image image(uint32_t(argb->w), uint32_t(argb->h));
    SDL_LockSurface(argb);
    for (uint32_t y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch;
        std::memcpy(&image.texels[size_t(y) * image.width], row, size_t(image.width) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}
