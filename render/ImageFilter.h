#pragma once
#include "platform/Image.h"

#include <vector>

// Resamples to the given size. Colours are averaged weighted by alpha, so transparent texels
// do not darken the edges of a sprite.
Image ResizeImage(const Image& source, uint32_t width, uint32_t height);

// The full mip chain of an image: the image itself, then halves down to 1 × 1.
std::vector<Image> BuildMipChain(Image base);
