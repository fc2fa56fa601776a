/*
 * Writes small PNG and DDS files to a scratch folder, loads them through the path cache or the
 * direct create functions, and compares what arrives at a recording device. That device keeps the
 * texels in plain memory, so sizes, mip counts and colours can be checked without a GPU. It has to
 * be installed before a texture is loaded.
 */
#include "render/TextureLoader.h"
#include "render/Textures.h"
#include "render/support/DdsBuilder.h"
#include "render/support/Fixtures.h"
#include "render/support/RecordingDevice.h"
#include "support/DebugRecorder.h"

#include <gtest/gtest.h>

namespace {

// The two colours differ in their top byte as well, so lost alpha shows up in a texel comparison
// just as swapped channels do.
Image Checker(uint32_t width, uint32_t height) {
    Image image(width, height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            image.At(x, y) = (x + y) % 2 ? 0xFFFF0000u : 0x800000FFu;
        }
    }
    return image;
}

// The cast is unchecked and holds because the fixture's recording device made the texture. The
// reference lives no longer than the texture.
const TextureData& Data(GpuTexture* texture) {
    return static_cast<RecordingTexture*>(texture)->data;
}

class TexturesTest : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last: the cached textures go while their device is still
    // installed.
    ScopedRecordingDevice gpu;
    ScratchFolder folder;
    Textures textures;
};

TEST_F(TexturesTest, TheSameTextGivesTheSameTexture) {
    ASSERT_TRUE(WritePng(folder.Path("a.png"), Checker(4, 2)));
    ASSERT_TRUE(WritePng(folder.Path("b.png"), Checker(4, 2)));
    GpuTexture* a = textures.Get(folder.Path("a.png"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(textures.Get(folder.Path("a.png")), a);
    GpuTexture* b = textures.Get(folder.Path("b.png"));
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    // The pictures are identical, so two entries show that the path is the key, not the content.
    EXPECT_EQ(textures.textures.size(), 2u);
}

TEST_F(TexturesTest, AFailedPathIsTriedOnlyOnce) {
    const std::string path = folder.Path("late.png");
    DebugRecorder debugLog;
    EXPECT_EQ(textures.Get(path), nullptr);
    ASSERT_TRUE(WritePng(path, Checker(2, 2))); // appears too late
    // The file is loadable by now, so null can only come from the remembered failure.
    EXPECT_EQ(textures.Get(path), nullptr);
    EXPECT_EQ(debugLog.Text(), "[ Textures ] " + path + ": cannot be loaded\n")
        << "said once, for the first try";
    EXPECT_EQ(textures.failedPaths, std::vector<std::string>{path});
    EXPECT_TRUE(textures.textures.empty());
}

TEST_F(TexturesTest, PicturesLoadAtTheirOwnSizeWithAFullMipChain) {
    const Image checker = Checker(4, 2);
    ASSERT_TRUE(WritePng(folder.Path("c.png"), checker));
    GpuTexture* texture = textures.Get(folder.Path("c.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Type(), TextureType::Texture2D);
    EXPECT_EQ(texture->Width(), 4u);
    EXPECT_EQ(texture->Height(), 2u);
    // 4x2, 2x1 and 1x1.
    EXPECT_EQ(texture->Levels(), 3u);
    EXPECT_EQ(Data(texture).faces[0][0].texels, checker.texels);
}

TEST_F(TexturesTest, PicturesLoadAtARequestedSize) {
    ASSERT_TRUE(WritePng(folder.Path("c.png"), Image(3, 3, 0xFF00FF00u)));
    const auto texture = CreateTextureFromFileEx(folder.Path("c.png"), 16, 4);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 16u);
    EXPECT_EQ(texture->Height(), 4u);
    // The longer side sets the count: 16, 8, 4, 2, 1. The height stays at 1 once it gets there.
    EXPECT_EQ(texture->Levels(), 5u);
    // A single-colour picture keeps its colour through stretching and mip filtering, so one texel
    // per level is enough.
    for (const Image& level : Data(texture.get()).faces[0]) {
        EXPECT_EQ(level.texels.front(), 0xFF00FF00u);
    }
    // Zero keeps the file's own width of 3, while the height is still stretched from 3 to 6.
    const auto kept = CreateTextureFromFileEx(folder.Path("c.png"), 0, 6);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Width(), 3u);
    EXPECT_EQ(kept->Height(), 6u);
}

TEST_F(TexturesTest, DdsFilesLoadByContentAsPlainOrCubeTextures) {
    auto cube = DdsHeader(1, 1, 0, DdsArgb8(), kDdsCubeAllFaces);
    for (uint32_t face = 0; face < 6; ++face) {
        AppendU32(cube, 0xFF000000u | (0x10u * (face + 1)));
    }
    WriteFile(folder.Path("sky.dds"), cube);
    auto flat = DdsHeader(2, 2, 0, DdsArgb8());
    for (int i = 0; i < 4; ++i) {
        AppendU32(flat, 0xFF123456u);
    }
    WriteFile(folder.Path("flat.png"), flat); // the name does not matter, the content does

    const auto cubeTexture = CreateCubeTextureFromFile(folder.Path("sky.dds"));
    ASSERT_NE(cubeTexture, nullptr);
    EXPECT_EQ(cubeTexture->Type(), TextureType::Cube);
    const TextureData& data = Data(cubeTexture.get());
    ASSERT_EQ(data.faces.size(), 6u);
    // Face 5 was written with 0x10 * 6 = 0x60 in its low byte, so this also checks the face order.
    EXPECT_EQ(data.faces[5][0].texels[0], 0xFF000060u);

    GpuTexture* plain = textures.Get(folder.Path("flat.png"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Type(), TextureType::Texture2D);
    // The file holds just the four texels of the 2x2 level; the 1x1 level is made on loading.
    EXPECT_EQ(plain->Levels(), 2u);
    EXPECT_EQ(Data(plain).faces[0][0].texels[0], 0xFF123456u);

    EXPECT_EQ(CreateCubeTextureFromFile(folder.Path("flat.png")), nullptr);
    ASSERT_TRUE(WritePng(folder.Path("real.png"), Checker(2, 2)));
    EXPECT_EQ(CreateCubeTextureFromFile(folder.Path("real.png")), nullptr);
}

} // namespace
