#include "render/ImageFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageFilter, MipChainHalvesDownToOneTexel) {
    const std::vector<Image> chain = BuildMipChain(Image(5, 3, 0xFF336699u));
    std::vector<std::pair<uint32_t, uint32_t>> sizes;
    for (const Image& level : chain) {
        sizes.emplace_back(level.width, level.height);
        for (uint32_t texel : level.texels) {
            ASSERT_EQ(texel, 0xFF336699u) << level.width << "x" << level.height;
        }
    }
    EXPECT_EQ(sizes, (std::vector<std::pair<uint32_t, uint32_t>>{{5, 3}, {2, 1}, {1, 1}}));
}

TEST(ImageFilter, TransparentTexelsDoNotDarkenTheirNeighbours) {
    Image image(2, 1);
    image.At(0, 0) = 0xFFFF0000u; // opaque red
    image.At(1, 0) = 0x00000000u; // transparent black
    const Image half = ResizeImage(image, 1, 1);
    EXPECT_EQ(half.At(0, 0), 0x80FF0000u);
}

TEST(ImageFilter, ShrinkingAveragesAndGrowingInterpolates) {
    Image image(4, 1);
    image.texels = {0xFF000000u, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu};
    EXPECT_EQ(ResizeImage(image, 2, 1).texels, (std::vector<uint32_t>{0xFF000000u, 0xFFFFFFFFu}));
    EXPECT_EQ(ResizeImage(image, 1, 1).texels, (std::vector<uint32_t>{0xFF808080u}));

    Image pair(2, 1);
    pair.texels = {0xFF000000u, 0xFFC8C8C8u};
    const Image grown = ResizeImage(pair, 4, 1);
    // Outer texels keep the end colours; inner ones lie a quarter of the way in.
    EXPECT_EQ(grown.texels, (std::vector<uint32_t>{0xFF000000u, 0xFF323232u, 0xFF969696u, 0xFFC8C8C8u}));
}

} // namespace
