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
    EXPECT_EQ(ResizeImage(image, 1, 1).At(0, 0), 0x80FF0000u);

    // Even sides take the exact 2 × 2 path.
    Image square(2, 2, 0);
    square.At(0, 0) = 0xFF00FF00u;
    square.At(1, 1) = 0x80FF0000u;
    const std::vector<Image> chain = BuildMipChain(square);
    ASSERT_EQ(chain.size(), 2u);
    // Alpha (255 + 128) / 4; green and red in proportion 255 : 128 of their alphas.
    EXPECT_EQ(chain[1].At(0, 0), 0x6055AA00u);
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
