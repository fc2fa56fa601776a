#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture in the layout the GPU layer takes: one 32-bit A8R8G8B8 value per texel (0xAARRGGBB),
// rows from top to bottom.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> texels;

    Image() = default;
    Image(uint32_t w, uint32_t h, uint32_t fill = 0) : width(w), height(h), texels(size_t(w) * h, fill) {}

    uint32_t& At(uint32_t x, uint32_t y) { return texels[size_t(y) * width + x]; }
    uint32_t At(uint32_t x, uint32_t y) const { return texels[size_t(y) * width + x]; }
};

// Decodes a PNG (or any other format the image library reads) from a file; empty on failure. Any
// thread may call it.
std::optional<Image> LoadImageFile(const std::string& path);
// Frees what loading kept for the calling thread (the image library's error text); a worker thread
// that loaded images calls it before it ends.
void ReleaseImageLoadingThreadState();
// Gives the calling thread the lowest share of the processor: a worker that reads pictures in the
// background calls it, so that the main thread's own loading and the frames go first.
void LowerThreadPriority();
