/*
 * Tests the DDS reader on files assembled in memory: a header from the builder, then texel or
 * block bytes appended by hand. ParseDds turns them into images grouped by face and then by mip
 * level, with texels as 0xAARRGGBB. The accepted layouts are compared texel by texel with
 * hand-computed colours, and the refused ones by their exact error text.
 */
#include "render/DdsFile.h"
#include "render/support/DdsBuilder.h"

#include <gtest/gtest.h>

namespace {

// Each part must fit in 8 bits, as nothing is masked: Argb(255, 0x33, 0x22, 0x11) is 0xFF332211.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// For files that should be accepted. A refusal is recorded as a failure together with the reader's
// reason; tests that expect a refusal call ParseDds themselves.
DdsFile Parse(const std::vector<uint8_t>& bytes) {
    std::string error;
    std::optional<DdsFile> file = ParseDds(bytes, error);
    EXPECT_TRUE(file) << error;
    return file.value_or(DdsFile{});
}

TEST(DdsFile, ReadsUncompressedArgbWithItsMipLevels) {
    auto bytes = DdsHeader(2, 2, 2, DdsArgb8());
    // Four texels for the 2 x 2 level, row by row, and the fifth for the 1 x 1 level after it.
    for (uint32_t texel : {0xFF102030u, 0x80405060u, 0x00708090u, 0xFFA0B0C0u, 0x7F010203u}) {
        AppendU32(bytes, texel);
    }
    const DdsFile file = Parse(bytes);
    EXPECT_FALSE(file.cube);
    ASSERT_EQ(file.faces.size(), 1u);
    ASSERT_EQ(file.faces[0].size(), 2u);
    EXPECT_EQ(file.faces[0][0].texels,
              (std::vector<uint32_t>{0xFF102030u, 0x80405060u, 0x00708090u, 0xFFA0B0C0u}));
    EXPECT_EQ(file.faces[0][1].width, 1u);
    EXPECT_EQ(file.faces[0][1].texels, (std::vector<uint32_t>{0x7F010203u}));
}

TEST(DdsFile, ReadsOtherUncompressedLayoutsByTheirMasks) {
    struct Case {
        const char* name;
        DdsPixelFormat format;
        std::vector<uint8_t> texel;
        uint32_t expected;
    };
    // A format lists flags, compression code, bit count and then the masks for red, green, blue
    // and alpha. Texel bytes are little-endian: 4F 8F is 0x8F4F, so alpha is 8 and green 4, and
    // 4-bit values widen by 17 to 136 and 68. Without an alpha mask the texel is opaque; without
    // colour masks it is black.
    const Case cases[] = {
        {"R5G6B5 red", {kDdsRgb, 0, 16, 0xF800, 0x07E0, 0x001F, 0}, {0x00, 0xF8}, Argb(255, 255, 0, 0)},
        {"R5G6B5 green", {kDdsRgb, 0, 16, 0xF800, 0x07E0, 0x001F, 0}, {0xE0, 0x07}, Argb(255, 0, 255, 0)},
        {"A1R5G5B5 clear blue",
         {kDdsRgb | kDdsAlphaPixels, 0, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
         {0x1F, 0x00},
         Argb(0, 0, 0, 255)},
        {"A4R4G4B4",
         {kDdsRgb | kDdsAlphaPixels, 0, 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
         {0x4F, 0x8F},
         Argb(136, 255, 68, 255)},
        {"R8G8B8",
         {kDdsRgb, 0, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
         {0x11, 0x22, 0x33},
         Argb(255, 0x33, 0x22, 0x11)},
        {"X8B8G8R8",
         {kDdsRgb, 0, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0},
         {0x11, 0x22, 0x33, 0x44},
         Argb(255, 0x11, 0x22, 0x33)},
        {"L8", {kDdsLuminance, 0, 8, 0xFF, 0, 0, 0}, {0x80}, Argb(255, 0x80, 0x80, 0x80)},
        {"A8", {0x2, 0, 8, 0, 0, 0, 0xFF}, {0x40}, Argb(0x40, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        // A mip count of 0 still means that one level is present.
        auto bytes = DdsHeader(1, 1, 0, c.format);
        bytes.insert(bytes.end(), c.texel.begin(), c.texel.end());
        std::string error;
        const auto file = ParseDds(bytes, error);
        ASSERT_TRUE(file) << c.name << ": " << error;
        EXPECT_EQ(file->faces[0][0].texels[0], c.expected) << c.name;
    }
}

// A DXT colour block: two 5:6:5 end points, then 2-bit indices, texel 0 in the lowest bits.
void AppendColourBlock(std::vector<uint8_t>& bytes, uint16_t c0, uint16_t c1, uint32_t indices) {
    AppendU16(bytes, c0);
    AppendU16(bytes, c1);
    AppendU32(bytes, indices);
}

TEST(DdsFile, DecodesDxt1InBothColourModes) {
    // c0 > c1: four opaque colours, two of them thirds between red and blue.
    auto bytes = DdsHeader(4, 4, 0, DdsCompressed("DXT1"));
    AppendColourBlock(bytes, 0xF800, 0x001F, 0xE4E4E4E4); // every row: indices 0 1 2 3
    DdsFile file = Parse(bytes);
    const Image& four = file.faces[0][0];
    EXPECT_EQ(four.At(0, 0), Argb(255, 255, 0, 0));
    EXPECT_EQ(four.At(1, 3), Argb(255, 0, 0, 255));
    // Index 2 is two thirds of the first end point and one third of the second: red 2 * 255 / 3 =
    // 170 and blue 85. Index 3 is the reverse.
    EXPECT_EQ(four.At(2, 1), Argb(255, 170, 0, 85));
    EXPECT_EQ(four.At(3, 2), Argb(255, 85, 0, 170));

    // c0 <= c1: three colours and transparent black.
    bytes = DdsHeader(4, 4, 0, DdsCompressed("DXT1"));
    // The same end points swapped. The order alone selects the mode, where index 2 is the
    // midpoint, 255 / 2 = 127, and index 3 is fully transparent.
    AppendColourBlock(bytes, 0x001F, 0xF800, 0xE4E4E4E4);
    file = Parse(bytes);
    const Image& three = file.faces[0][0];
    EXPECT_EQ(three.At(2, 0), Argb(255, 127, 0, 127));
    EXPECT_EQ(three.At(3, 0), 0u);
}

TEST(DdsFile, DecodesDxt3ExplicitAlpha) {
    auto bytes = DdsHeader(4, 4, 0, DdsCompressed("DXT3"));
    for (uint32_t k = 0; k < 8; ++k) {
        // Each byte holds two texels, the first in the low half: k = 3 gives texels 6 and 7, or
        // 0x76.
        bytes.push_back(uint8_t((2 * k) | (2 * k + 1) << 4)); // texel i has alpha i
    }
    // End points in "transparent" order: DXT3 still uses four opaque colours.
    AppendColourBlock(bytes, 0x0000, 0xFFFF, 0xFFFFFFFF);
    const Image image = Parse(bytes).faces[0][0];
    for (uint32_t i = 0; i < 16; ++i) {
        // Four-bit alpha widens by 17, so that 15 becomes 255.
        EXPECT_EQ(image.At(i % 4, i / 4), Argb(i * 17, 170, 170, 170)) << i;
    }
}

TEST(DdsFile, DecodesDxt5InterpolatedAlphaInBothModes) {
    const struct {
        uint8_t a0, a1;
        uint32_t texel0, texel1, texel2; // alpha indices 2, 6, 7
    } cases[] = {
        {255, 0, 218, 72, 36}, // a0 > a1: eight steps from a0 to a1
        {0, 255, 51, 0, 255},  // a0 <= a1: six steps, then 0 and 255
    };
    for (const auto& c : cases) {
        auto bytes = DdsHeader(4, 4, 0, DdsCompressed("DXT5"));
        bytes.push_back(c.a0);
        bytes.push_back(c.a1);
        // Indices take 3 bits each, lowest first. The value is 0x1F2, so the index of texel 2 runs
        // across the first two bytes, which a reader working byte by byte would get wrong.
        const uint64_t indices = 2 | 6 << 3 | 7 << 6; // texels 0, 1, 2; the rest use index 0
        // Sixteen indices of 3 bits fill 48 bits, or 6 bytes.
        for (int k = 0; k < 6; ++k) {
            bytes.push_back(uint8_t(indices >> (8 * k)));
        }
        AppendColourBlock(bytes, 0xFFFF, 0x0000, 0);
        const Image image = Parse(bytes).faces[0][0];
        EXPECT_EQ(image.At(0, 0) >> 24, c.texel0);
        EXPECT_EQ(image.At(1, 0) >> 24, c.texel1);
        EXPECT_EQ(image.At(2, 0) >> 24, c.texel2);
        EXPECT_EQ(image.At(3, 3) >> 24, c.a0);
        EXPECT_EQ(image.At(3, 3) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST(DdsFile, ClipsBlocksAtSidesThatAreNotMultiplesOfFour) {
    // Sides round up to whole blocks, so 6 x 2 is stored as two blocks of 4 x 4. Columns 6 and 7
    // and the rows from 2 on are dropped, and column 4 is where the blue block begins.
    auto bytes = DdsHeader(6, 2, 0, DdsCompressed("DXT1"));
    AppendColourBlock(bytes, 0xF800, 0x001F, 0); // red block
    AppendColourBlock(bytes, 0x001F, 0x0000, 0); // blue block
    const Image image = Parse(bytes).faces[0][0];
    ASSERT_EQ(image.width, 6u);
    ASSERT_EQ(image.height, 2u);
    EXPECT_EQ(image.At(3, 1), Argb(255, 255, 0, 0));
    EXPECT_EQ(image.At(5, 1), Argb(255, 0, 0, 255));
}

TEST(DdsFile, ReadsTheSixFacesOfACubeMapInOrder) {
    auto bytes = DdsHeader(2, 2, 2, DdsArgb8(), kDdsCubeAllFaces);
    // A face is stored with all its levels before the next face starts. The low byte carries the
    // face number, so a reader that went level by level would return the wrong numbers.
    for (uint32_t face = 0; face < 6; ++face) {
        for (int texel = 0; texel < 5; ++texel) { // 2 × 2, then 1 × 1
            AppendU32(bytes, 0xFF000000u | face);
        }
    }
    const DdsFile file = Parse(bytes);
    EXPECT_TRUE(file.cube);
    ASSERT_EQ(file.faces.size(), 6u);
    for (uint32_t face = 0; face < 6; ++face) {
        ASSERT_EQ(file.faces[face].size(), 2u);
        EXPECT_EQ(file.faces[face][0].At(1, 1), 0xFF000000u | face);
        EXPECT_EQ(file.faces[face][1].At(0, 0), 0xFF000000u | face);
    }
}

TEST(DdsFile, KeepsAtMostAFullMipChain) {
    // The header claims 9 levels, but 2 x 1 can only be halved once, to 1 x 1. Three texels are
    // thus the complete data and the other levels must not be looked for.
    auto bytes = DdsHeader(2, 1, 9, DdsArgb8());
    AppendU32(bytes, 1);
    AppendU32(bytes, 2);
    AppendU32(bytes, 3);
    EXPECT_EQ(Parse(bytes).faces[0].size(), 2u);
}

TEST(DdsFile, RefusesMalformedAndUnsupportedFiles) {
    const auto argb = DdsArgb8();
    auto truncated = DdsHeader(2, 2, 0, argb);
    // One texel where 2 x 2 needs four.
    AppendU32(truncated, 0);
    auto badMagic = DdsHeader(1, 1, 0, argb);
    badMagic[0] = 'X';
    AppendU32(badMagic, 0);
    auto badHeader = DdsHeader(1, 1, 0, argb);
    // The header's own size follows the 4-byte magic; changing its lowest byte is enough to make
    // it wrong.
    badHeader[4] = 100;
    // Marked as a cube map but with only one of the six face bits set.
    auto partialCube = DdsHeader(1, 1, 0, argb, 0x200 | 0x400);
    auto flatCube = DdsHeader(2, 1, 0, argb, kDdsCubeAllFaces);
    auto volume = DdsHeader(1, 1, 0, argb, 0x200000);
    auto empty = DdsHeader(0, 4, 0, argb);
    auto ati2 = DdsHeader(4, 4, 0, DdsCompressed("ATI2"));
    auto bits = DdsHeader(1, 1, 0, {kDdsRgb, 0, 12, 0xF00, 0xF0, 0xF, 0});
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"short", {'D', 'D', 'S', ' '}, "not a DDS file"},
        {"magic", badMagic, "not a DDS file"},
        {"header size", badHeader, "bad header size"},
        {"truncated", truncated, "file is truncated"},
        {"partial cube", partialCube, "cube map without all six square faces"},
        {"non-square cube", flatCube, "cube map without all six square faces"},
        {"volume", volume, "volume textures are not supported"},
        {"zero width", empty, "bad size"},
        {"unknown compression", ati2, "unsupported compressed format"},
        {"12 bits", bits, "unsupported bit count"},
    };
    // Comparing the text shows that a file is refused for the intended reason. Several cases carry
    // no texel data at all, so their shape and format must be judged before the length, or they
    // would be reported as truncated.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseDds(c.bytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

} // namespace
