// The catalogue and the save file as they may arrive: empty, cut short or overwritten with noise.
// The readers must take whole records only, never read past a field, and keep their failure rules.
#include "engine/EngineState.h"
#include "storage/ContentCatalog.h"
#include "storage/FixedText.h"
#include "storage/SaveData.h"
#include "storage/VC_Obj.h"
#include "support/DamagedFiles.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Pattern = PiboActorPatternDataByte;

// Loading a catalogue or a save file leaves containers in the shared list, so they are destroyed
// after each test even when an assertion ends it early.
class DamagedFilesTest : public ::testing::Test {
protected:
    void TearDown() override { DestroyAllContainers(); }
    TempFolder folder;
};

TEST_F(DamagedFilesTest, CatalogueKeepsWholeRecordsFindsEachIdAndIsNeverRewritten) {
    // The path is relative, so the test has to run from the tree that holds the data folder.
    const std::vector<unsigned char> shipped = ReadBytes("data/contents.PIBO");
    ASSERT_GE(shipped.size(), 2 * sizeof(Pattern)) << "the runnable tree has no catalogue";
    const std::string contents = folder / "contents.PIBO";

    for (const DamagedFile& damaged : DamagedVersions(shipped, sizeof(Pattern), 1234)) {
        SCOPED_TRACE(damaged.kind);
        WriteBytes(contents, damaged.bytes);
        ContentCatalog catalog(folder / "dataDev", contents);
        EXPECT_TRUE(catalog.fromBinary);
        // Integer division gives the whole records: 923 bytes at 308 each would make 2, with the
        // last 307 ignored.
        ASSERT_EQ(catalog.patterns.size(), damaged.bytes.size() / sizeof(Pattern));
        for (size_t i = 0; i < catalog.patterns.size(); ++i) {
            const Pattern& pattern = catalog.patterns[i];
            EXPECT_EQ(std::memcmp(&pattern, damaged.bytes.data() + i * sizeof(Pattern), sizeof(Pattern)), 0)
                << "record " << i << " is the file's bytes as they stand";
            // An id without its NUL is its 32 bytes; the lookup must still find that pattern (or an
            // earlier one with the same id).
            const std::string_view id = FieldText(pattern.id);
            EXPECT_LE(id.size(), sizeof(pattern.id));
            // Ids are compared rather than whole patterns, because damaged data may repeat an id
            // and the lookup then returns the earlier record.
            EXPECT_EQ(FieldText(catalog.FindPattern(id).id), id) << "record " << i;
        }
        const Pattern none = catalog.FindPattern("no such id in any catalogue");
        // An unknown id yields a pattern of zero bytes, checked byte by byte so that no field is
        // left out.
        EXPECT_TRUE(std::all_of(reinterpret_cast<const unsigned char*>(&none),
                                reinterpret_cast<const unsigned char*>(&none) + sizeof(none),
                                [](unsigned char b) { return b == 0; }));

        WriteAllContainers();
        EXPECT_EQ(ReadBytes(contents), damaged.bytes) << "the shipped catalogue is read-only";
        // Clears this round's containers while the catalog still exists, so the next round's save
        // pass meets only its own.
        DestroyAllContainers();
    }
}

TEST_F(DamagedFilesTest, SaveFileFillsWhatItHasAndPullsNoiseIntoRange) {
    const std::string path = folder / "save.PIBO";
    const SaveData highest{7, 1, 1, 6, 2, 100};
    // SaveData is six one-byte fields starting with stage, so a byte pointer can walk the fields
    // and their upper limits side by side.
    const uint8_t* limit = &highest.stage;

    for (const DamagedFile& damaged : DamagedVersions({}, sizeof(SaveData), 99)) {
        SCOPED_TRACE(damaged.kind);
        WriteBytes(path, damaged.bytes);
        SaveData saveData{};
        EXPECT_TRUE(LoadSaveData(saveData, path)) << "the file opened, so no defaults";
        const uint8_t* loaded = &saveData.stage;
        for (size_t field = 0; field < sizeof(SaveData); ++field) {
            // A field beyond the end of the file keeps the zero it started with: three stored
            // bytes leave the last three fields at 0.
            const uint8_t stored = field < damaged.bytes.size() ? damaged.bytes[field] : 0;
            // The bytes are unsigned, so only an upper limit is needed: 255 in the fifth field
            // becomes 2, while 1 stays 1.
            EXPECT_EQ(loaded[field], std::min(stored, limit[field])) << "field " << field;
        }
        // The container made by LoadSaveData points at this round's saveData, so it must go before
        // that variable does.
        DestroyAllContainers();
    }
}

} // namespace
