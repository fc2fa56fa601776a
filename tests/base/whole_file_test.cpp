/*
 * Checks that ReadWholeFile either replaces the caller's buffer with the exact contents of a file
 * or reports why it could not and leaves the buffer alone. Files are written to a temporary folder
 * for each test.
 */
#include "base/WholeFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(WholeFile, ReadsEveryByteUpToTheLimit) {
    TempFolder folder;
    // Line ends, a NUL and high bytes come back untouched; an empty file reads as nothing.
    const std::vector<unsigned char> kinds[] = {{}, {'a', '\r', '\n', 0x00, 0xff, 0x1a, 'z'}};
    for (const std::vector<unsigned char>& written : kinds) {
        WriteBytes(folder / "file", written);
        // The limit is inclusive: a file of exactly that size is still read, even an empty one
        // with limit 0.
        for (size_t limit : {written.size(), std::numeric_limits<size_t>::max()}) {
            // Filled beforehand, so bytes left over or appended to would show.
            std::vector<uint8_t> bytes{1, 2, 3};
            ASSERT_EQ(ReadWholeFile(folder / "file", bytes, limit), WholeFileRead::Done);
            EXPECT_EQ(bytes, std::vector<uint8_t>(written.begin(), written.end())) << "limit " << limit;
        }
    }
}

TEST(WholeFile, LeavesTheBytesAloneWhenItCannotRead) {
    TempFolder folder;
    WriteText(folder / "four", "four");
    std::filesystem::create_directories(folder.root / "folder");
    const struct {
        std::filesystem::path path;
        size_t limit;
        WholeFileRead expected;
    } cases[] = {
        {folder.root / "missing", 100, WholeFileRead::CannotOpen},
        {folder.root / "folder", 100, WholeFileRead::CannotOpen},
        {folder.root / "four", 3, WholeFileRead::TooLarge},
    };
    for (const auto& c : cases) {
        // The 7 marks the buffer: a failed read must neither clear it nor write into it.
        std::vector<uint8_t> bytes{7};
        EXPECT_EQ(ReadWholeFile(c.path, bytes, c.limit), c.expected) << c.path;
        EXPECT_EQ(bytes, std::vector<uint8_t>{7}) << c.path;
    }
}

} // namespace
