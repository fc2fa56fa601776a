/*
 * Feeds hand-made icon and cursor headers to ReadCursorHotSpot through a temporary file and checks
 * the point that comes back for a requested size. A hot spot outside the picture, a header that is
 * cut short and a missing file each give 0, 0.
 */
#include "platform/sdl/SdlCursors.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct HotSpotCase {
    const char* name;
    std::vector<unsigned char> header;
    int size;
    // The expected point is the stored one times size / width. With width 32 and size 64, 5 and 7
    // become 10 and 14; a width byte of 0 counts as 256, so 128 and 64 become 32 and 16.
    int x, y;
};

class CursorHotSpotTest : public ::testing::TestWithParam<HotSpotCase> {};

TEST_P(CursorHotSpotTest, ReadsBytesTenAndTwelveScaledToTheRequestedSize) {
    const HotSpotCase& c = GetParam();
    // One file per process: the cases run side by side, and so do whole test runs.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pibo-hotspot-test-" + std::to_string(::getpid()) + ".ico");
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // it is read.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.header.data()), static_cast<std::streamsize>(c.header.size()));
    const CursorHotSpot hotSpot = ReadCursorHotSpot(path.string(), c.size);
    std::filesystem::remove(path);
    EXPECT_EQ(hotSpot.x, c.x) << c.name;
    EXPECT_EQ(hotSpot.y, c.y) << c.name;
}

// Header: reserved, type, count, then the first entry: width, height, colours, reserved, x, y.
INSTANTIATE_TEST_SUITE_P(
    Files, CursorHotSpotTest,
    ::testing::Values(
        HotSpotCase{"icon at its size", {0, 0, 1, 0, 1, 0, 64, 64, 0, 0, 4, 0, 3, 0}, 64, 4, 3},
        HotSpotCase{"cursor scaled up", {0, 0, 2, 0, 1, 0, 32, 32, 0, 0, 5, 0, 7, 0}, 64, 10, 14},
        HotSpotCase{"width byte 0 means 256", {0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 128, 0, 64, 0}, 64, 32, 16},
        HotSpotCase{"outside the image", {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0}, 16, 0, 0},
        HotSpotCase{"too short", {0, 0, 1, 0, 1, 0, 16}, 16, 0, 0}));

TEST(CursorHotSpotFile, MissingFileGivesTheCorner) {
    const CursorHotSpot hotSpot = ReadCursorHotSpot("no/such/cursor.ico", 64);
    EXPECT_EQ(hotSpot.x, 0);
    EXPECT_EQ(hotSpot.y, 0);
}

} // namespace
