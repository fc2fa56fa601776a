#include "platform/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cstring>
#include <mutex>

namespace {

// Copies rows of a surface already in ARGB8888 (a native-endian 0xAARRGGBB per pixel).
void CopyArgb(const SDL_Surface& surface, Image& image) {
    for (uint32_t y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface.pixels) + size_t(y) * surface.pitch;
        std::memcpy(&image.texels[size_t(y) * image.width], row, size_t(image.width) * 4);
    }
}

// PNGs with alpha arrive as bytes R, G, B, A; swapping here is much faster than a general blit.
void CopyRgbaBytes(const SDL_Surface& surface, Image& image) {
    for (uint32_t y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface.pixels) + size_t(y) * surface.pitch;
        uint32_t* out = &image.texels[size_t(y) * image.width];
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            out[x] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
}

} // namespace

std::optional<Image> LoadImageFile(const std::string& path) {
    // The image library sets its PNG loader up on first use without a lock; once it is set up,
    // loads on several threads share nothing.
    static std::once_flag setUp;
    std::call_once(setUp, [] { IMG_Init(IMG_INIT_PNG); });
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32 &&
        loaded->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        loaded = converted;
        if (loaded == nullptr) {
            return std::nullopt;
        }
    }
    Image image(uint32_t(loaded->w), uint32_t(loaded->h));
    SDL_LockSurface(loaded);
    if (loaded->format->format == SDL_PIXELFORMAT_ARGB8888) {
        CopyArgb(*loaded, image);
    } else {
        CopyRgbaBytes(*loaded, image);
    }
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    return image;
}

void LowerThreadPriority() {
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
}

void ReleaseImageLoadingThreadState() {
    // SDL keeps per-thread data that only its own threads free when they end.
    SDL_TLSCleanup();
}
