// Where the Windows game keeps its files: %APPDATA%\PIBO for the save and records, the Pictures known
// folder for screenshots, and whether a folder may be written, decided by trying.
#include "base/Utf8Path.h"
#include "platform/ExecutableFolder.h"
#include "platform/UserFolders.h"
#include "support/FakeEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(UserDataFolder, IsAppDataThenTheRoamingKnownFolder) {
    EXPECT_EQ(UserDataFolder(FakeEnvironment({{"APPDATA", "C:\\Users\\p\\AppData\\Roaming"}})),
              fs::path("C:\\Users\\p\\AppData\\Roaming\\PIBO"));
    // A name beyond the system's code page survives the trip.
    EXPECT_EQ(UserDataFolder(FakeEnvironment({{"APPDATA", "C:\\Users\\山田\\AppData\\Roaming"}})),
              Utf8Path("C:\\Users\\山田\\AppData\\Roaming\\PIBO"));
    // Unset or relative: the known folder, which the process's own %APPDATA% names.
    const char* appData = ProcessEnvironment("APPDATA");
    ASSERT_NE(appData, nullptr);
    const fs::path expected = Utf8Path(appData) / "PIBO";
    EXPECT_EQ(UserDataFolder(FakeEnvironment({})), expected);
    EXPECT_EQ(UserDataFolder(FakeEnvironment({{"APPDATA", "relative"}})), expected);
}

TEST(PicturesFolder, IsTheKnownFolder) {
    const auto pictures = PicturesFolder(FakeEnvironment({}));
    ASSERT_TRUE(pictures.has_value());
    EXPECT_TRUE(pictures->is_absolute()) << Utf8Text(*pictures);
    EXPECT_EQ(pictures->filename(), "Pictures") << Utf8Text(*pictures);
}

TEST(WritableFolder, DecidedByMakingAFile) {
    TempFolder folder;
    EXPECT_TRUE(IsWritableFolder(folder.root));
    EXPECT_TRUE(fs::is_empty(folder.root)) << "the probe leaves nothing behind";
    EXPECT_FALSE(IsWritableFolder(folder.root / "missing"));
    WriteText(folder / "file", "not a folder");
    EXPECT_FALSE(IsWritableFolder(folder.root / "file"));
}

TEST(ExecutableFolder, HoldsTheRunningProgram) {
    std::string error;
    const fs::path folder = ExecutableFolder(error);
    ASSERT_FALSE(folder.empty()) << error;
    EXPECT_TRUE(fs::exists(folder / "test_platform.exe")) << Utf8Text(folder);
}

} // namespace
