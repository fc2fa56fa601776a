// The per-user folder made at the first write into it, and the file replaced whole or not at all.
#include "platform/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(CreateFolderOnFirstWrite, OnlyThatFolderIsMadeAndOnlyWhenWritten) {
    TempFolder root;
    const fs::path perUser = root.root / "xdg/data/pibo";
    CreateFolderOnFirstWrite(perUser.string());
    EXPECT_FALSE(fs::exists(perUser)) << "nothing is made before a write";
    const std::byte bytes[] = {std::byte{0}, std::byte{0x50}};
    EXPECT_TRUE(ReplaceFileContents((perUser / "save.PIBO").string(), bytes));
    EXPECT_EQ(ReadBytes((perUser / "save.PIBO").string()), (std::vector<unsigned char>{0, 0x50}));
    // Another missing folder is not made: a mistaken path fails instead of spreading folders.
    EXPECT_FALSE(ReplaceFileContents((root.root / "elsewhere/save.PIBO").string(), bytes));
    EXPECT_FALSE(fs::exists(root.root / "elsewhere"));
    EXPECT_FALSE(ReplaceFileContents((perUser / "deeper/save.PIBO").string(), bytes));
    EXPECT_FALSE(ReplaceFileContents("", bytes)) << "no folder at all writes nothing";
    CreateFolderOnFirstWrite("");
}

// Renaming over an existing file is not a replace everywhere; the old bytes must go, and a failed
// replace must leave both the old file and no stray temporary behind.
TEST(ReplaceFileContents, ReplacesAnExistingFileOrLeavesItWhole) {
    TempFolder folder;
    const std::string save = folder / "save.PIBO";
    WriteBytes(save, {1, 2, 3, 4, 5, 6, 7, 8});
    const std::byte shorter[] = {std::byte{9}, std::byte{8}};
    ASSERT_TRUE(ReplaceFileContents(save, shorter));
    EXPECT_EQ(ReadBytes(save), (std::vector<unsigned char>{9, 8}));
    ASSERT_TRUE(ReplaceFileContents(save, shorter));
    EXPECT_EQ(ReadBytes(save), (std::vector<unsigned char>{9, 8})) << "a second replace over the first";

    // A folder in the file's place cannot be replaced by a file.
    fs::create_directories(folder.root / "taken" / "inside");
    EXPECT_FALSE(ReplaceFileContents(folder / "taken", shorter));
    EXPECT_TRUE(fs::is_directory(folder.root / "taken" / "inside"));
    for (const auto& entry : fs::directory_iterator(folder.root)) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

} // namespace
