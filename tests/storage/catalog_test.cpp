/*
 * Exercises how text items in a development folder are compiled into fixed-size pattern records,
 * and how those records are written to and read back from one binary file. Each test builds its
 * own folder through the fixture, constructs a catalogue over it and inspects the patterns in
 * memory. The constructor does the reading, while the file changes only when WriteAllContainers
 * runs, so tests of the output must call it while the catalogue still exists. If the development
 * folder cannot be used, the constructor takes the compiled file instead and the exit pass leaves
 * that file alone.
 */
#include "engine/EngineState.h"
#include "storage/ContentCatalog.h"
#include "storage/FixedText.h"
#include "storage/VC_Obj.h"
#include "support/TempFolder.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Pattern = PiboActorPatternDataByte;
using Color = std::array<float, 4>;

class CatalogTest : public ::testing::Test {
protected:
    // The container functions take no catalogue argument and work on shared state, so it is
    // cleared after each test to keep one test's containers out of the next.
    void TearDown() override { DestroyAllContainers(); }

    std::string DevFolder() const { return folder / "dataDev"; }
    std::string Contents() const { return folder / "contents.PIBO"; }

    // The folder is created on demand, so a test that adds no item and does not create it runs
    // without a development folder.
    void AddItem(const std::string& name, std::string_view text) const {
        fs::create_directories(DevFolder());
        WriteText(DevFolder() + "/" + name, text);
    }

    // The pattern that one text item in the development folder compiles to.
    Pattern CompileOne(std::string_view text) const {
        // The fixed file name keeps the folder at one item when a test calls this in a loop over
        // its cases.
        AddItem("item.txt", text);
        ContentCatalog catalog(DevFolder(), Contents());
        EXPECT_EQ(catalog.itemCount, 1u);
        EXPECT_EQ(catalog.patterns.size(), 1u);
        // The expectations above do not stop the test, so an empty result must not be indexed.
        return catalog.patterns.empty() ? Pattern{} : catalog.patterns[0];
    }

    TempFolder folder;
};

// Components are in red, green, blue, alpha order, although the text puts alpha first: #FFCC2020
// gives 204, 32 and 32 over 255 with alpha 1.
void ExpectColor(const Pattern& pattern, Color expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(pattern.color[i], expected[i]) << "component " << i;
    }
}

TEST_F(CatalogTest, WorkedExampleWallRed) {
    const Pattern wall = CompileOne("id=wall_red\ntype=CUBE\ncube-type=COLORED\ncolor=#FFCC2020\n");
    EXPECT_EQ(FieldText(wall.id), "wall_red");
    EXPECT_EQ(wall.type, 0);
    EXPECT_EQ(wall.cubeType, 0);
    ExpectColor(wall, {204 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1.0f});
    for (const auto& texture : wall.textures) {
        EXPECT_EQ(FieldText(texture), "");
    }
    EXPECT_EQ(FieldText(wall.xPath), "");
    EXPECT_EQ(FieldText(wall.xTexture), "");
}

TEST_F(CatalogTest, QuotedTex0FillsFirstFaceAndModelTexture) {
    // The CRLF endings must not end up in the values, and the quotes are dropped. A single tex0
    // fills both the first face and the model texture.
    const Pattern pole = CompileOne("type=X_MODEL\r\nx-path=pole.x\r\ntex0=\"pole.png\"\r\n");
    EXPECT_EQ(pole.type, 1);
    EXPECT_EQ(FieldText(pole.xPath), "pole.x");
    EXPECT_EQ(FieldText(pole.textures[0]), "pole.png");
    EXPECT_EQ(FieldText(pole.xTexture), "pole.png");
    EXPECT_EQ(FieldText(pole.textures[1]), "");
}

TEST_F(CatalogTest, CommentsOnlyItemIsAnEmptyWhiteCube) {
    const Pattern empty = CompileOne("# nothing here\n\n#id=ghost\n\r\n");
    Pattern expected{};
    expected.color[0] = expected.color[1] = expected.color[2] = 1.0f;
    // Comparing the whole record also catches stray bytes behind the text terminators. An item
    // without a colour is white with alpha 0, not opaque.
    EXPECT_EQ(std::memcmp(&empty, &expected, sizeof(Pattern)), 0);
}

TEST_F(CatalogTest, EnumValuesMatchOnlyTheExactNames) {
    struct Case {
        std::string text;
        uint8_t type;
        uint8_t cubeType;
    };
    // An unmatched name falls back to 0, the same value as CUBE or COLORED. Quotes are not
    // stripped here as they are for text values, a space after the equals sign spoils the match,
    // and the first of two type lines wins.
    const Case cases[] = {
        {"type=GOAL_POINT", 3, 0},
        {"type=TRIGGER_BOX\ncube-type=TEXTURED", 4, 1},
        {"type=START_POINT", 2, 0},
        {"type=cube", 0, 0},
        {"type=__num\ncube-type=__num", 0, 0},
        {"type=\"X_MODEL\"", 0, 0},
        {"type= X_MODEL", 0, 0},
        {"type=X_MODEL\ntype=GOAL_POINT", 1, 0},
        {"cube-type=textured", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Pattern pattern = CompileOne(c.text);
        EXPECT_EQ(pattern.type, c.type);
        EXPECT_EQ(pattern.cubeType, c.cubeType);
    }
}

TEST_F(CatalogTest, ColorValues) {
    struct Case {
        std::string text;
        Color color;
    };
    // A missing or empty colour keeps the white default, while one that cannot be parsed gives all
    // zeros. Parsing stops at the first non-hex character, so #12zz is 0x12 and sets only blue to
    // 18/255. Ten digits give all ones; keeping just the low 32 bits would make blue 247/255.
    const Case cases[] = {
        {"color=#80FF0000", {1.0f, 0.0f, 0.0f, 128 / 255.0f}},
        {"color=red", {0, 0, 0, 0}},
        {"id=x", {1, 1, 1, 0}},
        {"color=", {1, 1, 1, 0}},
        {"color=#", {0, 0, 0, 0}},
        {"color=#ff00ff00", {0, 1, 0, 1}},
        {"color=#12zz", {0, 0, 18 / 255.0f, 0}},
        {"color=#FFFFFFFFF7", {1, 1, 1, 1}},
        {"color=#8000FF00 # green", {0, 1, 0, 128 / 255.0f}},
        {"color=0xFF0000FF", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectColor(CompileOne(c.text), c.color);
    }
}

TEST_F(CatalogTest, TextValues) {
    struct Case {
        std::string text;
        std::string id;
    };
    // An opening quote drops the last character whatever it is, so an unclosed "open becomes ope.
    // A second equals sign ends the value, and a space before the first one makes a different key.
    // Forty characters are cut to 31, leaving room for the terminator.
    const Case cases[] = {
        {"id=plain", "plain"},
        {"id=\"quoted name\"", "quoted name"},
        {"id=\"", ""},
        {"id=\"\"", ""},
        {"id=\"open", "ope"},
        {"id", ""},
        {"id=", ""},
        {"id=a=b", "a"},
        {"id = spaced", ""},
        {"id=first\nid=second", "first"},
        {"id=" + std::string(40, 'k'), std::string(31, 'k')},
        {"id=\x95\xc7\x83\x5c", "\x95\xc7\x83\x5c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Pattern pattern = CompileOne(c.text);
        EXPECT_EQ(FieldText(pattern.id), c.id);
        EXPECT_EQ(pattern.id[31], '\0');
    }
}

TEST_F(CatalogTest, EachItemStartsFromAClearedRecord) {
    AddItem("a.txt", "id=a\ntype=GOAL_POINT\ncolor=#FF102030\ntex3=t.png\n");
    AddItem("b.txt", "id=b\ncolor=blue\n");
    ContentCatalog catalog(DevFolder(), Contents());
    ASSERT_EQ(catalog.patterns.size(), 2u);
    // The second item sets neither type nor tex3, so values carried over from the first would show
    // up as type 3 and t.png.
    const Pattern& b = catalog.patterns[1];
    EXPECT_EQ(FieldText(b.id), "b");
    EXPECT_EQ(b.type, 0);
    EXPECT_EQ(FieldText(b.textures[3]), "");
    ExpectColor(b, {0, 0, 0, 0});
}

TEST_F(CatalogTest, DevFolderCompilesItsFilesInNameOrderAtExit) {
    AddItem("c-third.txt", "id=third\n");
    AddItem("a-first.txt", "id=first\n");
    AddItem("b-second.txt", "id=second\n");
    fs::create_directories(DevFolder() + "/sub-folder");
    WriteText(DevFolder() + "/sub-folder/ignored.txt", "id=ignored\n");
    // A link to nothing, where the system lets a test make one (Windows asks for a privilege).
    std::error_code noLink;
    // The error_code overload does not throw, so the test goes on without the link where it cannot
    // be made.
    fs::create_symlink(folder / "nowhere", DevFolder() + "/broken-link", noLink);
    WriteText(Contents(), "stale");

    ContentCatalog catalog(DevFolder(), Contents());
    EXPECT_FALSE(catalog.fromBinary);
    EXPECT_EQ(catalog.itemCount, 3u);
    EXPECT_EQ(ReadBytes(Contents()).size(), 5u) << "nothing is written before the exit pass";

    EXPECT_TRUE(WriteAllContainers());
    // Three records of 308 bytes with no header. This must be an assertion that stops the test,
    // because the copy below writes the file's full size into room for three records.
    ASSERT_EQ(fs::file_size(Contents()), 924u);
    std::vector<Pattern> written(3);
    const std::vector<unsigned char> bytes = ReadBytes(Contents());
    std::memcpy(written.data(), bytes.data(), bytes.size());
    EXPECT_EQ(FieldText(written[0].id), "first");
    EXPECT_EQ(FieldText(written[1].id), "second");
    EXPECT_EQ(FieldText(written[2].id), "third");
}

TEST_F(CatalogTest, EmptyDevFolderWritesAnEmptyCatalogue) {
    fs::create_directories(DevFolder());
    // Exactly one record's worth of bytes: had the old file been read, the catalogue would hold
    // one pattern.
    WriteText(Contents(), std::string(308, 'x'));
    ContentCatalog catalog(DevFolder(), Contents());
    EXPECT_TRUE(catalog.patterns.empty());
    EXPECT_TRUE(WriteAllContainers());
    EXPECT_EQ(fs::file_size(Contents()), 0u);
}

TEST_F(CatalogTest, WithoutDevFolderTheCompiledFileIsReadAndNeverWritten) {
    AddItem("one.txt", "id=one\ntype=X_MODEL\n");
    AddItem("two.txt", "id=two\n");
    {
        ContentCatalog compiler(DevFolder(), Contents());
        ASSERT_TRUE(WriteAllContainers());
    }
    // Clears the compiling catalogue's state before the folder goes, so that the next one starts
    // afresh from the compiled file.
    DestroyAllContainers();
    fs::remove_all(DevFolder());
    const std::vector<unsigned char> compiled = ReadBytes(Contents());
    const auto stamp = fs::last_write_time(Contents());

    ContentCatalog catalog(DevFolder(), Contents());
    EXPECT_TRUE(catalog.fromBinary);
    // Counts text items only, so it stays 0 although two patterns were loaded.
    EXPECT_EQ(catalog.itemCount, 0u);
    ASSERT_EQ(catalog.patterns.size(), 2u);
    EXPECT_EQ(catalog.FindPattern("one").type, 1);
    // Emptied so that a mistaken write would change the file's contents; the time stamp would also
    // reveal a rewrite.
    catalog.patterns.clear();
    EXPECT_TRUE(WriteAllContainers());
    EXPECT_EQ(ReadBytes(Contents()), compiled);
    EXPECT_EQ(fs::last_write_time(Contents()), stamp);
}

TEST_F(CatalogTest, UnusableDevFolderFallsBackToTheCompiledFile) {
    // The path exists but is a regular file, so existence alone must not select the development
    // folder.
    WriteText(DevFolder(), "not a folder");
    WriteText(Contents(), std::string(308, '\0'));
    ContentCatalog catalog(DevFolder(), Contents());
    EXPECT_TRUE(catalog.fromBinary);
    EXPECT_EQ(catalog.patterns.size(), 1u);
    EXPECT_TRUE(WriteAllContainers());
    EXPECT_EQ(fs::file_size(Contents()), 308u);
}

TEST_F(CatalogTest, MissingCompiledFileGivesAnEmptyCatalogue) {
    ContentCatalog catalog(DevFolder(), Contents());
    EXPECT_TRUE(catalog.patterns.empty());
    EXPECT_TRUE(WriteAllContainers());
    EXPECT_FALSE(fs::exists(Contents()));
}

TEST_F(CatalogTest, FindPatternMatchesWholeIdsAndPrefersTheFirst) {
    AddItem("1.txt", "id=wall\ntype=X_MODEL\n");
    AddItem("2.txt", "id=wall_red\ntype=GOAL_POINT\n");
    AddItem("3.txt", "id=wall\ntype=TRIGGER_BOX\n");
    ContentCatalog catalog(DevFolder(), Contents());
    // Both 1.txt and 3.txt use this id; type 1 rather than 4 shows that the earlier file wins.
    EXPECT_EQ(catalog.FindPattern("wall").type, 1);
    EXPECT_EQ(catalog.FindPattern("wall_red").type, 3);
    // A mere prefix does not match, and a failed lookup returns a zeroed record instead of
    // reporting an error.
    const Pattern none = catalog.FindPattern("wal");
    const Pattern zero{};
    EXPECT_EQ(std::memcmp(&none, &zero, sizeof(Pattern)), 0);
}

TEST_F(CatalogTest, GetValueReadsTheCurrentItem) {
    AddItem("1.txt", "id\nkey=\nkey=late\n===\n");
    AddItem("2.txt", "key=second\n");
    ContentCatalog catalog(DevFolder(), Contents());
    catalog.currentItem = 0;
    EXPECT_EQ(catalog.GetValue("id").Get(), "");
    // The first key line counts even though its value is empty, so the later one is not used.
    EXPECT_EQ(catalog.GetValue("key").Get(), "");
    EXPECT_EQ(catalog.GetValue("").Get(), "");
    catalog.currentItem = 1;
    EXPECT_EQ(catalog.GetValue("key").Get(), "second");
    EXPECT_EQ(catalog.GetValue("Key").Get(), "");
    // One past the last item: the lookup yields empty text.
    catalog.currentItem = 2;
    EXPECT_EQ(catalog.GetValue("key").Get(), "");

    const ContentCatalog compiled(folder / "no-dev-folder", Contents());
    EXPECT_EQ(compiled.GetValue("id").Get(), "");
}

// The game's own creation: relative paths from the working directory, one catalogue only.
TEST_F(CatalogTest, CreateMakesOneCatalogueFromTheWorkingDirectory) {
    const fs::path previous = fs::current_path();
    // The working directory belongs to the whole process, so it is saved above and put back at the
    // end.
    fs::current_path(folder.root);
    // The compiled file goes into this folder, which has to exist before the write.
    fs::create_directories("data");
    AddItem("a.txt", "id=a\n");
    ContentCatalog::Create();
    ContentCatalog* first = ContentCatalog::Instance;
    ContentCatalog::Create();
    // A second Create keeps the existing catalogue, so pointers to it stay valid.
    EXPECT_EQ(ContentCatalog::Instance, first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->itemCount, 1u);
    EXPECT_TRUE(WriteAllContainers());
    EXPECT_EQ(fs::file_size("data/contents.PIBO"), 308u);
    fs::current_path(previous);
}

} // namespace
