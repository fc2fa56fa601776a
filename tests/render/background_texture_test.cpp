/*
 * Covers textures whose file is read on a worker and whose GPU texture appears when Texture is
 * called. Images are written to a scratch folder and several readers are started.
 * WaitForBackgroundTextures then brings the workers to rest before results are checked against a
 * recording device.
 */
#include "render/BackgroundTexture.h"
#include "render/support/Fixtures.h"
#include "render/support/RecordingDevice.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class BackgroundTextureTest : public ::testing::Test {
protected:
    ScopedRecordingDevice gpu;
    ScratchFolder folder;
};

TEST_F(BackgroundTextureTest, ReadsOnAWorkerAndUploadsOnceWhenAskedOnTheMainThread) {
    Image picture(64, 32, 0xFF336699u);
    ASSERT_TRUE(WritePng(folder.Path("sky.png"), picture));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path(""));
    std::vector<std::unique_ptr<BackgroundTexture>> textures;
    for (int i = 0; i < 4; ++i) {
        // The file is 64 x 32; a width of 128 enlarges it, while a height of 0 keeps the file's
        // 32.
        textures.push_back(std::make_unique<BackgroundTexture>("sky.png", 128, 0));
    }
    auto missing = std::make_unique<BackgroundTexture>("none.png", 0, 0);
    // The name was resolved when reading began, wherever the workers are now.
    std::filesystem::current_path(previous);
    WaitForBackgroundTextures();
    for (const auto& texture : textures) {
        EXPECT_TRUE(texture->Ready());
        const std::shared_ptr<GpuTexture> uploaded = texture->Texture();
        ASSERT_NE(uploaded, nullptr);
        EXPECT_EQ(uploaded->Width(), 128u);
        EXPECT_EQ(uploaded->Height(), 32u);
        // A full chain for 128 x 32 follows the longer side: 128, 64, 32, 16, 8, 4, 2, 1.
        EXPECT_EQ(uploaded->Levels(), 8u);
        EXPECT_EQ(texture->Texture(), uploaded) << "uploaded once";
    }
    EXPECT_TRUE(missing->Ready());
    EXPECT_EQ(missing->Texture(), nullptr) << "a file that cannot be read leaves no texture";
}

TEST_F(BackgroundTextureTest, DestroyedWhileReadingWaitsForItsWorker) {
    ASSERT_TRUE(WritePng(folder.Path("big.png"), Image(1024, 1024, 0x80FFFFFFu)));
    for (int i = 0; i < 3; ++i) {
        // Destroyed at the end of each pass, most likely while the large image is still being read
        // and enlarged.
        BackgroundTexture texture(folder.Path("big.png"), 2048, 2048);
    }
    BackgroundTexture kept(folder.Path("big.png"), 0, 0);
    WaitForBackgroundTextures(); // only the living are waited for
    EXPECT_NE(kept.Texture(), nullptr);
}

} // namespace
