/*
 * Scales images and builds mip chains in colours weighted by alpha. ResizeImage works out the
 * source weights for each axis once, then multiplies them for each destination texel, unpacking to
 * floats and packing the sum back. BuildMipChain keeps shrinking its last image: two even sides
 * take an integer path, an odd side goes through ResizeImage.
 */
#include "render/ImageFilter.h"

#include <algorithm>
#include <cmath>

namespace {

// Alpha runs from 0 to 1, the colours from 0 to 255 already multiplied by it.
struct Premultiplied {
    float a = 0, r = 0, g = 0, b = 0;
};

Premultiplied Unpack(uint32_t argb) {
    const float a = float(argb >> 24) / 255.0f;
    return {a, float(argb >> 16 & 255) * a, float(argb >> 8 & 255) * a, float(argb & 255) * a};
}

// Divides the colours by the summed alpha again; zero alpha returns early, as there is nothing to
// divide by.
uint32_t Pack(const Premultiplied& p) {
    if (p.a <= 0.0f) {
        return 0;
    }
    const auto channel = [&](float premultiplied) {
        return uint32_t(std::clamp(std::lround(premultiplied / p.a), 0l, 255l));
    };
    const uint32_t a = uint32_t(std::clamp(std::lround(p.a * 255.0f), 0l, 255l));
    return a << 24 | channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b);
}

// Weights of the source texels that cover destination texel i along one axis (box filter when
// shrinking, linear interpolation when growing).
struct Tap {
    uint32_t index;
    float weight;
};

// The source needs at least one texel, since from - 1 would wrap at zero; ResizeImage returns
// before that.
std::vector<std::vector<Tap>> AxisTaps(uint32_t from, uint32_t to) {
    std::vector<std::vector<Tap>> taps(to);
    const float ratio = float(from) / float(to);
    for (uint32_t i = 0; i < to; ++i) {
        if (ratio > 1.0f) {
            const float begin = float(i) * ratio;
            const float end = begin + ratio;
            // From 3 to 2 texels the ratio is 1.5: destination 0 covers 0 to 1.5 and takes texel 0
            // with weight 2/3 and texel 1 with 1/3.
            for (uint32_t s = uint32_t(begin); s < from && float(s) < end; ++s) {
                const float cover = std::min(end, float(s + 1)) - std::max(begin, float(s));
                if (cover > 0.0f) {
                    taps[i].push_back({s, cover / ratio});
                }
            }
        } else {
            // Texel centres are matched, and clamping repeats the border. From 2 to 4 texels,
            // destination 1 lands on 0.25 and mixes texels 0 and 1 at 0.75 and 0.25.
            const float centre = std::clamp((float(i) + 0.5f) * ratio - 0.5f, 0.0f, float(from - 1));
            const uint32_t s0 = uint32_t(centre);
            const uint32_t s1 = std::min(s0 + 1, from - 1);
            const float t = centre - float(s0);
            taps[i].push_back({s0, 1.0f - t});
            if (s1 != s0) {
                taps[i].push_back({s1, t});
            }
        }
    }
    return taps;
}

} // namespace

Image ResizeImage(const Image& source, uint32_t width, uint32_t height) {
    if (source.width == width && source.height == height) {
        return source;
    }
    Image result(width, height);
    if (source.width == 0 || source.height == 0) {
        return result;
    }
    const auto xTaps = AxisTaps(source.width, width);
    const auto yTaps = AxisTaps(source.height, height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            Premultiplied sum;
            for (const Tap& ty : yTaps[y]) {
                for (const Tap& tx : xTaps[x]) {
                    const Premultiplied p = Unpack(source.At(tx.index, ty.index));
                    const float w = tx.weight * ty.weight;
                    sum.a += p.a * w;
                    sum.r += p.r * w;
                    sum.g += p.g * w;
                    sum.b += p.b * w;
                }
            }
            result.At(x, y) = Pack(sum);
        }
    }
    return result;
}

namespace {

// Exact halving of even sides: each texel averages a 2 × 2 block, weighted by alpha.
Image HalveEven(const Image& source) {
    Image result(source.width / 2, source.height / 2);
    for (uint32_t y = 0; y < result.height; ++y) {
        for (uint32_t x = 0; x < result.width; ++x) {
            const uint32_t block[4] = {source.At(2 * x, 2 * y), source.At(2 * x + 1, 2 * y),
                                       source.At(2 * x, 2 * y + 1), source.At(2 * x + 1, 2 * y + 1)};
            uint32_t alpha = 0, red = 0, green = 0, blue = 0;
            for (uint32_t texel : block) {
                const uint32_t a = texel >> 24;
                alpha += a;
                red += (texel >> 16 & 255) * a;
                green += (texel >> 8 & 255) * a;
                blue += (texel & 255) * a;
            }
            if (alpha == 0) {
                continue;
            }
            // Adding half the divisor rounds to nearest. Two opaque texels of red 200 and two
            // clear ones give alpha 510, so red stays 200 and the stored alpha is 512 / 4 = 128.
            const auto channel = [alpha](uint32_t weighted) { return (weighted + alpha / 2) / alpha; };
            result.At(x, y) =
                (alpha + 2) / 4 << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
        }
    }
    return result;
}

} // namespace

std::vector<Image> BuildMipChain(Image base) {
    std::vector<Image> chain;
    chain.push_back(std::move(base));
    while (chain.back().width > 1 || chain.back().height > 1) {
        // The next image is complete before push_back can move the vector's storage, so this
        // reference is not read after it dangles.
        const Image& last = chain.back();
        if (last.width % 2 == 0 && last.height % 2 == 0) {
            chain.push_back(HalveEven(last));
        } else {
            // The lower bound of 1 lets a narrow image finish: 8 × 1 goes to 4 × 1, 2 × 1 and 1 ×
            // 1.
            chain.push_back(ResizeImage(last, std::max(last.width / 2, 1u), std::max(last.height / 2, 1u)));
        }
    }
    return chain;
}
