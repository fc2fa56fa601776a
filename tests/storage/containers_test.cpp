/*
 * Checks how vectors of fixed-size records and single values travel between memory and raw files,
 * and how String and fixed text fields cut their text. A container loads in its constructor, keeps
 * a pointer to the caller's vector or value, and writes the current contents on Save. Construction
 * also enters it in a shared list, which WriteAllContainers walks in order and
 * DestroyAllContainers empties. Containers are made with new and, unless a test deletes one
 * itself, left to TearDown.
 */
#include "engine/EngineState.h"
#include "storage/ActorSaveData.h"
#include "storage/FixedText.h"
#include "storage/PiboActorPatternDataByte.h"
#include "storage/SaveData.h"
#include "storage/String.h"
#include "storage/VC.h"
#include "storage/VC_Vector.h"
#include "support/TempFolder.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Pattern = PiboActorPatternDataByte;

// Bytes that differ at every position, so a record read from the wrong offset shows.
std::vector<unsigned char> Numbered(size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        // A record is 308 bytes and 308 % 251 is 57, so the second record starts with 57 where the
        // first starts with 0.
        bytes[i] = static_cast<unsigned char>(i % 251);
    }
    return bytes;
}

// Raw memory serves as the expected file image because a record file is the structs back to back,
// with no header.
std::vector<unsigned char> ImageOf(const std::vector<Pattern>& records) {
    const auto* first = reinterpret_cast<const unsigned char*>(records.data());
    return std::vector<unsigned char>(first, first + records.size() * sizeof(Pattern));
}

class ContainerTest : public ::testing::Test {
protected:
    // The test body has ended by now, so the vectors and values the containers point at are gone:
    // a save pass must not run here.
    void TearDown() override { DestroyAllContainers(); }
    TempFolder folder;
};

TEST_F(ContainerTest, RecordFileYieldsEveryWholeRecordInFileOrder) {
    struct Case {
        size_t fileSize;
        size_t records;
    };
    // At 308 bytes a record, 617 is two records and a stray byte, and 923 is one byte short of
    // three. Both give 2, since a partial record at the end is dropped.
    for (Case c : {Case{0, 0}, Case{307, 0}, Case{308, 1}, Case{616, 2}, Case{617, 2}, Case{923, 2}}) {
        SCOPED_TRACE(c.fileSize);
        const std::string path = folder / ("records" + std::to_string(c.fileSize));
        const std::vector<unsigned char> bytes = Numbered(c.fileSize);
        WriteBytes(path, bytes);
        std::vector<Pattern> records;
        auto* container = new VC_Vector<Pattern>(path, &records, false, true);
        // Opening counts, not content: the flag is true even for the empty file.
        EXPECT_TRUE(container->fileOpened);
        ASSERT_EQ(records.size(), c.records);
        const std::vector<unsigned char> whole(bytes.begin(), bytes.begin() + c.records * sizeof(Pattern));
        EXPECT_EQ(ImageOf(records), whole);
    }
}

TEST_F(ContainerTest, MissingFileLeavesTheVectorAlone) {
    std::vector<Pattern> records(1);
    records[0].type = 4;
    auto* container = new VC_Vector<Pattern>(folder / "absent", &records, false, true);
    EXPECT_FALSE(container->fileOpened);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, 4);
}

TEST_F(ContainerTest, SkipLoadReadsNothing) {
    const std::string path = folder / "records";
    WriteBytes(path, Numbered(616));
    std::vector<Pattern> records;
    auto* container = new VC_Vector<Pattern>(path, &records, true, false);
    EXPECT_FALSE(container->fileOpened);
    EXPECT_TRUE(records.empty());
}

TEST_F(ContainerTest, LoadingAppendsAfterExistingElements) {
    const std::string path = folder / "records";
    const std::vector<unsigned char> bytes = Numbered(616);
    WriteBytes(path, bytes);
    std::vector<Pattern> records(1);
    // 0xAB marks the element that was there first. It must stay in front, so the image is 308
    // bytes of 0xAB and then the file's 616.
    std::memset(&records[0], 0xAB, sizeof(Pattern));
    new VC_Vector<Pattern>(path, &records, false, true);
    ASSERT_EQ(records.size(), 3u);
    std::vector<unsigned char> expected(sizeof(Pattern) + bytes.size(), 0xAB);
    std::copy(bytes.begin(), bytes.end(), expected.begin() + sizeof(Pattern));
    EXPECT_EQ(ImageOf(records), expected);
}

TEST_F(ContainerTest, ReadOnlyNeverCreatesOrChangesItsFile) {
    const std::string existing = folder / "existing";
    const std::vector<unsigned char> bytes = Numbered(616);
    WriteBytes(existing, bytes);
    const auto stamp = fs::last_write_time(existing);
    std::vector<Pattern> loaded;
    auto* reader = new VC_Vector<Pattern>(existing, &loaded, false, true);
    // Memory now holds five records against two in the file, so a mistaken write would grow it
    // from 616 to 1540 bytes.
    loaded.clear();
    loaded.resize(5);

    std::vector<Pattern> other(2);
    auto* missing = new VC_Vector<Pattern>(folder / "missing", &other, false, true);

    // A read-only container writes nothing yet reports success.
    EXPECT_TRUE(reader->Save());
    EXPECT_TRUE(missing->Save());
    EXPECT_EQ(ReadBytes(existing), bytes);
    EXPECT_EQ(fs::last_write_time(existing), stamp);
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.root), fs::directory_iterator()), 1);
}

TEST_F(ContainerTest, WritableVectorWritesItsRecordsAndAnEmptyOneAZeroByteFile) {
    const std::string path = folder / "records";
    WriteBytes(path, Numbered(924));
    std::vector<Pattern> records;
    auto* container = new VC_Vector<Pattern>(path, &records, false, false);
    ASSERT_EQ(records.size(), 3u);
    // Two of three records remain, so the file must shrink from 924 to 616 bytes; leftover old
    // bytes would load as a record next time.
    records.erase(records.begin());
    ASSERT_TRUE(container->Save());
    EXPECT_EQ(ReadBytes(path), ImageOf(records));

    records.clear();
    ASSERT_TRUE(container->Save());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(ContainerTest, ValueFileFillsOnlyTheBytesItHas) {
    struct Case {
        std::vector<unsigned char> file;
        SaveData expected;
    };
    const SaveData before{9, 9, 9, 9, 9, 9};
    const Case cases[] = {
        {{}, {9, 9, 9, 9, 9, 9}},
        {{1, 2, 3}, {1, 2, 3, 9, 9, 9}},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.size());
        const std::string path = folder / "save.PIBO";
        WriteBytes(path, c.file);
        SaveData value = before;
        // Containers of earlier rounds stay listed until TearDown while their value has gone out
        // of scope, so a save pass must not be added to this loop.
        auto* container = new VC<SaveData>(path, &value);
        EXPECT_TRUE(container->fileOpened);
        EXPECT_EQ(std::memcmp(&value, &c.expected, sizeof(SaveData)), 0);
    }
}

TEST_F(ContainerTest, ValueFileWritesExactlyTheValue) {
    const std::string path = folder / "save.PIBO";
    SaveData value{7, 1, 0, 6, 2, 100};
    auto* container = new VC<SaveData>(path, &value);
    EXPECT_FALSE(container->fileOpened);
    ASSERT_TRUE(container->Save());
    EXPECT_EQ(ReadBytes(path), (std::vector<unsigned char>{7, 1, 0, 6, 2, 100}));
}

// Records the order in which the save pass reaches it.
class SaveSpy : public VC_Obj {
public:
    // The base constructor lists the spy for the save pass; the name is stored as its path, which
    // Save then logs.
    SaveSpy(std::string name, std::vector<std::string>& log) : VC_Obj(name, true, false), log(log) {}
    bool Save() override {
        log.push_back(path);
        return true;
    }
    std::vector<std::string>& log;
};

TEST_F(ContainerTest, SavePassWritesInConstructionOrderAndSkipsAMissingFolder) {
    std::vector<std::string> log;
    new SaveSpy("first", log);
    std::vector<Pattern> nowhere(1);
    // Saving this one fails for want of its folder. The pass must carry on, so "second", the 616
    // byte contents file and "third" still follow, and only the overall result turns false.
    new VC_Vector<Pattern>(folder / "no-such-folder/contents.PIBO", &nowhere, true, false);
    new SaveSpy("second", log);
    std::vector<Pattern> records(2);
    new VC_Vector<Pattern>(folder / "contents.PIBO", &records, true, false);
    new SaveSpy("third", log);

    EXPECT_FALSE(WriteAllContainers());
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(fs::file_size(folder / "contents.PIBO"), 2 * sizeof(Pattern));
    EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
}

TEST_F(ContainerTest, DestroyedContainersLeaveTheSavePass) {
    std::vector<std::string> log;
    auto* spy = new SaveSpy("gone", log);
    // Deleting must also take the container off the list, or the next pass would call Save on
    // freed memory.
    delete spy;
    EXPECT_TRUE(WriteAllContainers());
    EXPECT_TRUE(log.empty());
}

TEST(StringTest, SplitDropsEmptyPieces) {
    struct Case {
        std::string value;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a=b", {"a", "b"}},
        {"a==b=", {"a", "b"}},
        {"=a", {"a"}},
        {"abc", {"abc"}},
        {"", {}},
        {"===", {}},
        {"type=CUBE", {"type", "CUBE"}},
        {"x-path=a=b", {"x-path", "a", "b"}},
        {" id = x ", {" id ", " x "}},
    };
    // Pieces are cut at '=' without trimming, so " id = x " keeps its spaces, while "===" holds
    // nothing but empty pieces and gives none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const String text(c.value);
        EXPECT_EQ(text.Split(), c.pieces);
        EXPECT_EQ(text.Get(), c.value);
    }
}

TEST(FixedTextTest, UnterminatedFieldIsReadToItsEndAndNoFurther) {
    ActorSaveData record;
    // This leaves name without a NUL, so reading has to stop at the field's 32 bytes.
    std::memset(&record, 'x', sizeof(record));
    record.type = 0;
    EXPECT_EQ(FieldText(record.name), std::string(32, 'x'));

    // Only 31 of the 40 characters fit, because the last byte is kept for the NUL.
    SetFieldText(record.name, std::string(40, 'y'));
    EXPECT_EQ(FieldText(record.name), std::string(31, 'y'));
    EXPECT_EQ(record.name[31], '\0');
    // The shorter text needs its own NUL at index 2, or the y's behind it would still be read.
    SetFieldText(record.name, "ab");
    EXPECT_EQ(FieldText(record.name), "ab");
    EXPECT_EQ(record.name[2], '\0');
    EXPECT_EQ(record.name[31], '\0');
}

} // namespace
