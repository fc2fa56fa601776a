#include "base/Math.h"
#include "engine/EngineState.h"
#include "storage/ActorType.h"
#include "storage/ContentCatalog.h"
#include "storage/FixedText.h"
#include "storage/VC_Obj.h"
#include "support/TempFolder.h"
#include "tools/level/LevelFiles.h"
#include "tools/level/LevelParser.h"
#include "tools/level/LevelWriter.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <regex>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The records' memory in order, which is also the layout of a level file: the damaged file below
// is made from it. Comparing bytes tells 0 from -0 and lets equal NaN patterns match, which
// comparing floats would not.
Bytes ImageOf(const std::vector<ActorSaveData>& records) {
    const auto* first = reinterpret_cast<const unsigned char*>(records.data());
    return Bytes(first, first + records.size() * sizeof(ActorSaveData));
}

// The record starts zeroed, so a field not set here holds no stray value that ImageOf would then
// compare. The matrix is copied row by row: element 12 of localMatrix is m[3][0], the x
// translation.
ActorSaveData Record(std::string_view name, ActorType type, const Matrix& matrix) {
    ActorSaveData record{};
    SetFieldText(record.name, name);
    record.type = static_cast<uint8_t>(type);
    std::memcpy(record.localMatrix, matrix.m, sizeof(record.localMatrix));
    return record;
}

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "items");
        // floor_wood and wall_red are placed as CUBE in the tests, pole as X_MODEL.
        WriteText(folder / "items/floor", "id=floor_wood\n");
        WriteText(folder / "items/wall", "id=wall_red\n");
        WriteText(folder / "items/model", "id=pole\ntype=X_MODEL\n");
        {
            // The inner scope ends the compiling catalogue before the containers are dropped, so
            // what the tests look up comes from the written file and not from leftovers of the
            // compile.
            ContentCatalog compiler(folder / "items", catalogue);
            ASSERT_TRUE(WriteAllContainers());
        }
        DestroyAllContainers();
        catalog = std::make_unique<ContentCatalog>("", catalogue);
    }
    void TearDown() override {
        catalog.reset();
        DestroyAllContainers();
    }

    // "test.level" is only the name that error messages begin with; no such file is read.
    ParsedLevel Parse(std::string_view text) const { return ParseLevelSource(text, "test.level", *catalog); }

    // Declared first because `catalogue` is built from it; members are destroyed in reverse order,
    // so the folder also goes last.
    TempFolder folder;
    const std::string catalogue = folder / "contents.PIBO";
    std::unique_ptr<ContentCatalog> catalog;
};

const char* const startAndGoal = "- START_POINT at 0 1 0\n- GOAL_POINT at 0 1 5\n";

// The order of the words on the line does not matter: scale applies first, then turn, then at. In
// the case with all three, the point (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and
// moved to (1, 2, 1). Points are row vectors, so the translation stands in the last row.
TEST_F(LevelTest, PlacementIsScaleThenRotationThenTranslation) {
    struct Case {
        std::string placement;
        Matrix expected;
    };
    const Case cases[] = {
        {"", Matrix()},
        {"at 1 2 3", MatrixTranslation(1, 2, 3)},
        {"scale 2 3 4  at 1 2 3", {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}},
        // Yaw turns about y: the x axis goes to -z.
        {"at 1 2 3  turn 90 0 0  scale 2 3 4", {0, 0, -2, 0, 0, 3, 0, 0, 4, 0, 0, 0, 1, 2, 3, 1}},
        // Pitch turns about x: the y axis goes to +z.
        {"turn 0 90 0", {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
        // Roll turns about z: the x axis goes to +y.
        {"turn 0 0 90", {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"matrix 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        const ParsedLevel level = Parse("wall_red CUBE " + c.placement + "\n" + startAndGoal);
        // The message is evaluated only on failure, so errors[0] is not read from an empty list.
        ASSERT_TRUE(level.errors.empty()) << level.errors[0];
        // The placed cube, then the start and the goal.
        ASSERT_EQ(level.records.size(), 3u);
        EXPECT_EQ(FieldText(level.records[0].name), "wall_red");
        EXPECT_EQ(level.records[0].type, 0);
        for (int i = 0; i < 16; ++i) {
            // Sines and cosines of a right angle need not come out as exact zeros and ones in
            // float, hence the tolerance. Element 14 is m[3][2], the z translation.
            EXPECT_NEAR(level.records[0].localMatrix[i], c.expected.m[i / 4][i % 4], 1e-6) << "element " << i;
        }
    }
}

// Comments and blank lines give no record, and a line may end in CR LF. A bare - stands for the
// empty name, while a quoted one is a real hyphen. The doubled backslashes are C++ escapes: the
// parser sees \\, \" and \x01.
TEST_F(LevelTest, SourceLinesBecomeRecordsInOrder) {
    const ParsedLevel level = Parse("# comment line\n"
                                    "\n"
                                    "pole X_MODEL at 1 0 0 # trailing comment\r\n"
                                    "- GOAL_POINT\n"
                                    "\"a name\\\\with \\\"quotes\\\"\\x01\" TRIGGER_BOX\n"
                                    "\"-\" START_POINT\n");
    ASSERT_TRUE(level.errors.empty()) << level.errors[0];
    ASSERT_EQ(level.records.size(), 4u);
    // Plain numbers, not enumerators: they are the values stored in level files, so renumbering
    // ActorType fails here.
    const uint8_t types[] = {1, 3, 4, 2};
    const std::string names[] = {"pole", "", "a name\\with \"quotes\"\x01", "-"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(level.records[i].type, types[i]);
        EXPECT_EQ(FieldText(level.records[i].name), names[i]);
    }
}

TEST_F(LevelTest, BadSourcesAreRefusedWithFileAndLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    // One byte too many: the 32-byte name field holds at most 31 and the terminating NUL.
    const std::string tooLong(32, 'n');
    // 1e39 is well formed but above the largest float, about 3.4e38, and is refused like a
    // malformed number. The name faults use TRIGGER_BOX, whose name need not be a catalogue id.
    const Case cases[] = {
        {"nope CUBE\n", "test.level:1: unknown catalogue id 'nope'"},
        {"floor_wood\n", "test.level:1: actor type missing"},
        {"\n\nfloor_wood WALL\n", "test.level:3: unknown actor type 'WALL'"},
        {"floor_wood cube\n", "test.level:1: unknown actor type 'cube'"},
        {"floor_wood __num\n", "test.level:1: unknown actor type '__num'"},
        {"- CUBE\n", "test.level:1: unknown catalogue id ''"},
        {tooLong + " TRIGGER_BOX\n", "test.level:1: name '" + tooLong + "' is 32 bytes long; at most 31 fit"},
        {"floor_wood CUBE at 1 2 x\n", "test.level:1: malformed number 'x'"},
        {"floor_wood CUBE at 1 2 3.5.1\n", "test.level:1: malformed number '3.5.1'"},
        {"floor_wood CUBE at 1 2 inf\n", "test.level:1: malformed number 'inf'"},
        {"floor_wood CUBE scale 1e39 1 1\n", "test.level:1: malformed number '1e39'"},
        {"floor_wood CUBE at 1 2\n", "test.level:1: 'at' needs 3 numbers"},
        {"floor_wood CUBE at 1 2 3 at 1 2 3\n", "test.level:1: 'at' given twice"},
        {"floor_wood CUBE size 1 2 3\n",
         "test.level:1: unexpected 'size' (expected at, turn, scale or matrix)"},
        {"floor_wood CUBE at 1 2 3 matrix 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n",
         "test.level:1: 'matrix' cannot be combined with at, turn or scale"},
        {"\"open TRIGGER_BOX\n", "test.level:1: quoted name has no closing '\"'"},
        {"\"a\\q\" TRIGGER_BOX\n", "test.level:1: unknown escape '\\q' in a quoted name"},
        {"\"a\\x00\" TRIGGER_BOX\n", "test.level:1: name holds a NUL byte"},
        {"- START_POINT\n- START_POINT\n", "test.level:2: second START_POINT; the first is on line 1"},
        {"- GOAL_POINT\n\n- GOAL_POINT\n", "test.level:3: second GOAL_POINT; the first is on line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedLevel level = Parse(c.text + startAndGoal);
        ASSERT_FALSE(level.errors.empty());
        // Only the first error is compared: in the cases with a doubled start or goal, the
        // appended pair adds further duplicates.
        EXPECT_EQ(level.errors[0], c.error);
    }
}

TEST_F(LevelTest, LevelNeedsExactlyOneStartAndOneGoal) {
    struct Case {
        std::string text;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"", {"test.level:1: level has no START_POINT", "test.level:1: level has no GOAL_POINT"}},
        {"- START_POINT\nfloor_wood CUBE\n", {"test.level:2: level has no GOAL_POINT"}},
        {"- GOAL_POINT\n# end\n", {"test.level:2: level has no START_POINT"}},
        {"- START_POINT\n- GOAL_POINT\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text).errors, c.errors);
    }
}

TEST_F(LevelTest, EveryFaultIsReportedAndNothingIsWritten) {
    const std::string source = folder / "bad.level";
    const std::string output = folder / "LevelData0.PIBO";
    WriteText(source, "nope CUBE\n- START_POINT\nfloor_wood CUBE at 1\n- GOAL_POINT\n");
    // Earlier content makes an overwritten or truncated output visible.
    WriteText(output, "previous");
    std::vector<std::string> errors;
    EXPECT_FALSE(CompileLevelFile(source, catalogue, output, errors));
    EXPECT_EQ(errors, (std::vector<std::string>{source + ":1: unknown catalogue id 'nope'",
                                                source + ":3: 'at' needs 3 numbers"}));
    EXPECT_EQ(ReadBytes(output), Bytes({'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
    EXPECT_FALSE(fs::exists(output + ".tmp"));
}

// Matrices a level editor could produce: turned, mirrored, sheared, projective.
std::vector<ActorSaveData> AwkwardRecords() {
    // The fixed seed makes the same matrices on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // Sizes start at 0.1, so no random matrix has a collapsed axis; the all-zero one below covers
    // that.
    std::uniform_real_distribution<float> angle(-180, 180), size(0.1f, 20), place(-50, 50);
    std::vector<ActorSaveData> records;
    for (int i = 0; i < 200; ++i) {
        const Matrix turned = MatrixScaling(size(random), size(random), size(random)) *
                              MatrixRotationYawPitchRoll(angle(random), angle(random), angle(random)) *
                              MatrixTranslation(place(random), place(random), place(random));
        records.push_back(Record("wall_red", ActorType::CUBE, turned));
    }
    records.push_back(
        Record("wall_red", ActorType::CUBE, MatrixScaling(-1, 2, 3) * MatrixTranslation(1, 1, 1)));
    // A shear: the first two rows are not at right angles, so no scale followed by a turn gives
    // this matrix.
    records.push_back(
        Record("pole", ActorType::X_MODEL, {1, 0.5f, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // The 0.25 lies in the fourth column, which is 0 0 0 1 in any product of scale, turn and
    // translation.
    records.push_back(
        Record("pole", ActorType::X_MODEL, {1, 0, 0, 0.25f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    records.push_back(Record("pole", ActorType::X_MODEL, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Pitched by a quarter turn, where yaw and roll turn about the same axis and many pairs of
    // angles give one matrix.
    records.push_back(
        Record("floor_wood", ActorType::CUBE, MatrixRotationYawPitchRoll(0.3f, 1.5707964f, 0.2f)));
    // Names that need quoting; Shift-JIS bytes (a trail byte 0x5C among them) stay raw.
    for (std::string_view name : {"-", "#hash", "two words", "quote\"in", "back\\slash", "tab\there",
                                  "\x83\x5c\x83\x8d", "\x7f", "\"", "x"}) {
        // As TRIGGER_BOX these names are not looked up in the catalogue, so they can be arbitrary.
        records.push_back(Record(name, ActorType::TRIGGER_BOX, Matrix()));
    }
    // Parse accepts the list only with one start and one goal. Their names test an empty name and
    // one spelled like a type.
    records.push_back(Record("", ActorType::START_POINT, MatrixTranslation(0, 1, 0)));
    records.push_back(Record("GOAL_POINT", ActorType::GOAL_POINT, MatrixTranslation(0, 1, 5)));
    return records;
}

TEST_F(LevelTest, DecompiledSourceCompilesToTheSameBytes) {
    const std::vector<ActorSaveData> records = AwkwardRecords();
    std::vector<std::string> notes;
    const std::string source = FormatLevelSource(records, notes);
    EXPECT_TRUE(notes.empty());
    const ParsedLevel level = Parse(source);
    ASSERT_TRUE(level.errors.empty()) << level.errors[0];
    // Names, types and all 16 floats must survive the text exactly, so the formatter has to write
    // enough digits for each float.
    EXPECT_EQ(ImageOf(level.records), ImageOf(records));
    // Placements that a person wrote come back readable, not as raw matrices.
    EXPECT_TRUE(std::regex_search(source, std::regex("\\bat 1 1 1 +turn 0 0 0 +scale -1 2 3\\n"))) << source;
}

TEST_F(LevelTest, ShippedLevelsRoundTrip) {
    const fs::path sources = fs::path(PIBO_SOURCE_DIR) / "assets/levels";
    // The shipped levels use the shipped ids, which the fixture's small catalogue does not hold.
    const std::string shippedCatalogue = std::string(PIBO_RUNTIME_DIR) + "/data/contents.PIBO";
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(sources)) {
        SCOPED_TRACE(entry.path().string());
        ++levels;
        const std::string name = entry.path().stem().string();
        const std::string first = folder / (name + ".PIBO");
        const std::string second = folder / (name + "-again.PIBO");
        std::vector<std::string> errors;
        ASSERT_TRUE(CompileLevelFile(entry.path().string(), shippedCatalogue, first, errors)) << errors[0];

        std::string source;
        std::vector<std::string> notes;
        ASSERT_TRUE(DecompileLevelFile(first, source, notes));
        EXPECT_TRUE(notes.empty());
        WriteText(folder / "again.level", source);
        ASSERT_TRUE(CompileLevelFile(folder / "again.level", shippedCatalogue, second, errors)) << errors[0];
        EXPECT_EQ(ReadBytes(second), ReadBytes(first));
        // Every shipped placement must come back as at, turn and scale; the word may not occur
        // anywhere in the text, names included.
        EXPECT_EQ(source.find("matrix"), std::string::npos) << source;

        // The build's level file is this compile's output.
        const std::string built = std::string(PIBO_RUNTIME_DIR) + "/data/LevelDatas/" + name + ".PIBO";
        EXPECT_EQ(ReadBytes(built), ReadBytes(first));
    }
    // Without this, a folder with no levels in it would pass, as the loop would check nothing.
    EXPECT_GE(levels, 2);
}

TEST_F(LevelTest, DecompilerNotesWhatTheGameWouldSkip) {
    std::vector<ActorSaveData> records = {Record("pole", ActorType::X_MODEL, Matrix()),
                                          Record("", static_cast<ActorType>(9), Matrix())};
    // Fills the whole field, leaving no room for the terminating NUL.
    std::memset(records[0].name, 'z', 32);
    records[1].localMatrix[5] = std::numeric_limits<float>::quiet_NaN();
    const std::string path = folder / "damaged.PIBO";
    Bytes bytes = ImageOf(records);
    // Two records of 100 bytes make 200; growing to 250 adds the 50 stray bytes of the first note.
    bytes.resize(250, 0xEE);
    WriteBytes(path, bytes);

    std::string source;
    std::vector<std::string> notes;
    // Damage inside a file gives notes and still succeeds; only the missing file at the end makes
    // the call fail.
    ASSERT_TRUE(DecompileLevelFile(path, source, notes));
    EXPECT_EQ(notes, (std::vector<std::string>{
                         path + ": the last 50 bytes are no whole record; the game ignores them",
                         "record 0: name fills all 32 bytes with no terminating NUL",
                         "record 1: type 9 is no actor type; the game skips it",
                         "record 1: matrix holds a value that is not a finite number",
                     }));
    EXPECT_NE(source.find(std::string(32, 'z') + "  X_MODEL"), std::string::npos) << source;
    // The name column is 32 wide, here a hyphen and 31 spaces, then two spaces. A type without a
    // name is written as its number.
    EXPECT_NE(source.find(std::string("-").append(31, ' ').append("  9")), std::string::npos) << source;

    std::vector<std::string> notesForMissing;
    EXPECT_FALSE(DecompileLevelFile(folder / "missing.PIBO", source, notesForMissing));
}

} // namespace
