// Pictures read on several threads at once, as the background readers do, starting in a process
// that has read none yet: each comes out as one thread reading it alone gets it.
#include "platform/Image.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ImageLoaderTest, ThreadsReadingAtOnceGetWhatOneThreadReadsAlone) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator("resources/sprites")) {
        if (entry.path().extension() == ".png") {
            paths.push_back(entry.path().string());
        }
    }
    ASSERT_GE(paths.size(), 8u);
    std::vector<std::optional<Image>> together(paths.size());
    {
        std::vector<std::jthread> readers;
        for (size_t i = 0; i < paths.size(); ++i) {
            readers.emplace_back([&together, &paths, i] {
                together[i] = LoadImageFile(paths[i]);
                ReleaseImageLoadingThreadState();
            });
        }
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::optional<Image> alone = LoadImageFile(paths[i]);
        ASSERT_TRUE(alone) << paths[i];
        ASSERT_TRUE(together[i]) << paths[i];
        EXPECT_EQ(together[i]->width, alone->width) << paths[i];
        EXPECT_EQ(together[i]->height, alone->height) << paths[i];
        EXPECT_TRUE(together[i]->texels == alone->texels) << paths[i];
    }
}

} // namespace
