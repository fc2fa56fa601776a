/*
 * Follows the save file through a session: LoadSaveData fills the caller's struct and leaves a
 * container pointing at it, the game changes the struct, and WriteAllContainers stores it at exit.
 * The file is the six bytes of the struct in field order, so tests compare plain byte lists. Its
 * return value says whether the file opened, not whether the content was good. The struct has to
 * outlive the save pass.
 */
#include "engine/EngineState.h"
#include "storage/SaveData.h"
#include "storage/VC_Obj.h"
#include "support/TempFolder.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes BytesOf(const SaveData& data) {
    const auto* first = reinterpret_cast<const unsigned char*>(&data);
    return Bytes(first, first + sizeof(SaveData));
}

class SaveDataTest : public ::testing::Test {
protected:
    void TearDown() override { DestroyAllContainers(); }
    TempFolder folder;
    const std::string path = folder / "save.PIBO";
};

TEST_F(SaveDataTest, FirstStartUsesDefaultsAndWritesThemAtExit) {
    SaveData saveData{};
    EXPECT_FALSE(LoadSaveData(saveData, path));
    // Without a file only the volume differs from zero: 80, which is the 0x50 written below.
    EXPECT_EQ(BytesOf(saveData), (Bytes{0, 0, 0, 0, 0, 80}));
    EXPECT_FALSE(fs::exists(path)) << "the file is written only at exit";
    EXPECT_TRUE(WriteAllContainers());
    EXPECT_EQ(ReadBytes(path), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x50}));
}

TEST_F(SaveDataTest, StoredValuesAreLoadedAndChangesWrittenAtExit) {
    WriteBytes(path, {0x03, 0x01, 0x01, 0x04, 0x02, 0x5A});
    SaveData saveData{};
    EXPECT_TRUE(LoadSaveData(saveData, path));
    EXPECT_EQ(saveData.stage, 3);
    EXPECT_EQ(saveData.allCleared, 1);
    EXPECT_EQ(saveData.skyBoxCycleMode, 1);
    EXPECT_EQ(saveData.skyBoxSlide, 4);
    EXPECT_EQ(saveData.assistLevel, 2);
    EXPECT_EQ(saveData.volume, 90);

    saveData.stage = 4;
    saveData.volume = 100;
    EXPECT_EQ(ReadBytes(path), (Bytes{3, 1, 1, 4, 2, 90})) << "changes stay in memory until exit";
    EXPECT_TRUE(WriteAllContainers());
    EXPECT_EQ(ReadBytes(path), (Bytes{4, 1, 1, 4, 2, 100}));
}

TEST_F(SaveDataTest, ShortFileKeepsTheMissingFieldsAtZero) {
    WriteBytes(path, {2, 1, 1});
    SaveData saveData{};
    EXPECT_TRUE(LoadSaveData(saveData, path));
    // The volume is 0 and not the default 80, because defaults apply only when the file cannot be
    // opened.
    EXPECT_EQ(BytesOf(saveData), (Bytes{2, 1, 1, 0, 0, 0}));
}

TEST_F(SaveDataTest, DamagedValuesArePulledIntoRange) {
    struct Case {
        Bytes file;
        Bytes loaded;
    };
    const Case cases[] = {
        {{8, 0, 0, 0, 0, 50}, {7, 0, 0, 0, 0, 50}},           {{255, 2, 2, 7, 3, 101}, {7, 1, 1, 6, 2, 100}},
        {{0, 255, 255, 255, 255, 255}, {0, 1, 1, 6, 2, 100}}, {{7, 1, 1, 6, 2, 100}, {7, 1, 1, 6, 2, 100}},
        {{5, 0, 1, 3, 1, 55}, {5, 0, 1, 3, 1, 55}},
    };
    // Each value is capped on its own: 255, 2, 2, 7, 3, 101 becomes 7, 1, 1, 6, 2, 100, and values
    // already in range pass unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.file));
        WriteBytes(path, c.file);
        SaveData saveData{};
        LoadSaveData(saveData, path);
        EXPECT_EQ(BytesOf(saveData), c.loaded);
    }
}

TEST_F(SaveDataTest, MissingDataFolderIsSkippedSilently) {
    SaveData saveData{};
    LoadSaveData(saveData, folder / "data/save.PIBO");
    saveData.stage = 2;
    // The pass reports the failure through its result but does not create the folder.
    EXPECT_FALSE(WriteAllContainers());
    EXPECT_FALSE(fs::exists(folder / "data"));
}

TEST_F(SaveDataTest, FailedWriteKeepsTheOldSave) {
    WriteBytes(path, {6, 1, 0, 2, 1, 70});
    SaveData saveData{};
    LoadSaveData(saveData, path);
    saveData.stage = 7;
    // Blocks the name of the temporary file with a folder that is not empty, so the save fails
    // with the old six bytes untouched.
    fs::create_directories(path + ".tmp/in-the-way");
    EXPECT_FALSE(WriteAllContainers());
    EXPECT_EQ(ReadBytes(path), (Bytes{6, 1, 0, 2, 1, 70}));
}

} // namespace
