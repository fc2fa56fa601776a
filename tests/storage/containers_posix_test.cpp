// A full disk while a container writes, made with the file size limit, which only POSIX systems offer.
#include "engine/EngineState.h"
#include "storage/PiboActorPatternDataByte.h"
#include "storage/VC_Vector.h"
#include "support/TempFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using Pattern = PiboActorPatternDataByte;

class FullDiskTest : public ::testing::Test {
protected:
    void TearDown() override { DestroyAllContainers(); }
    TempFolder folder;
};

// A full disk while writing: the file size limit stops the write part-way, as a full disk would.
TEST_F(FullDiskTest, WriteFailingPartWayKeepsTheOldFileWhole) {
    const std::string path = folder / "contents.PIBO";
    const std::vector<unsigned char> old(616, 0x5A);
    WriteBytes(path, old);
    std::vector<Pattern> records;
    auto* container = new VC_Vector<Pattern>(path, &records, false, false);
    records.resize(4);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 700;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = container->Save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

} // namespace
