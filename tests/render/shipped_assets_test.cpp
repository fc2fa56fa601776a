// The files the build ships load through the game's loaders.
#include "platform/ModelLoader.h"
#include "render/DdsFile.h"
#include "render/TextureLoader.h"
#include "render/support/RecordingDevice.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(ShippedAssets, EveryModelLoadsWithItsMaterials) {
    int models = 0;
    // The path is relative, so the test must run in the folder that holds `resources`.
    for (const auto& file : std::filesystem::directory_iterator("resources/x")) {
        std::string error;
        const auto model = LoadModelFile(file.path().string(), error);
        ASSERT_TRUE(model) << file.path() << ": " << error;
        EXPECT_FALSE(model->materials.empty()) << file.path();
        // Subsets and materials must pair up one to one.
        EXPECT_EQ(model->subsets.size(), model->materials.size()) << file.path();
        // Twelve indices make four triangles, the fewest that can close a solid.
        EXPECT_GE(model->indices.size(), 12u) << file.path();
        ++models;
    }
    // An empty folder would skip the loop and pass with nothing checked, so the count must have
    // moved.
    EXPECT_GT(models, 0);
}

TEST(ShippedAssets, TheReflectionMapIsACubeAndEveryTextureLoads) {
    // The device must be in place before the cube texture is created further down.
    ScopedRecordingDevice gpu;
    std::string error;
    const auto cube = LoadDdsFile("resources/textures/ReflectMap.dds", error);
    ASSERT_TRUE(cube) << error;
    EXPECT_TRUE(cube->cube);
    EXPECT_NE(CreateCubeTextureFromFile("resources/textures/ReflectMap.dds"), nullptr);
    for (const auto& file : std::filesystem::recursive_directory_iterator("resources/textures")) {
        if (file.path().extension() == ".png") {
            EXPECT_TRUE(LoadImageFile(file.path().string())) << file.path();
        }
    }
}

} // namespace
