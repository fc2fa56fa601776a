/*
 * Checks that the best run of each stage and the ghost setting survive encoding, writing and
 * loading, and that a file with a fault anywhere is refused as a whole. Sample runs are built in
 * memory, encoded to bytes, and then either written and loaded back or damaged at chosen offsets
 * first. An eight byte header holds the magic at 0, the version at 4, the ghost setting at 6 and
 * the number of stages at 7; the stages follow, each led by its tick count. Unlike the save file,
 * records are written by a direct call and not by a save pass.
 */
#include "storage/Records.h"
#include "support/DamagedFiles.h"
#include "support/DebugRecorder.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A run whose inputs change the way play changes them: held still for a while, turned a little
// each tick, one input at a time or all at once, across signs and exponents.
RecordedRun SampleRun(uint32_t ticks, float phase) {
    RecordedRun run;
    run.ballStart = MatrixTranslation(1.5f, 2.25f, -4.0f + phase);
    // The largest float below 1, which any rounding on the way to the file would turn into 1.
    run.ballStart._11 = 0.99999994f;
    run.velocityStart = {0.0f, -0.1f, 1e-7f};
    BoardTilt tilt;
    for (uint32_t i = 0; i < ticks; ++i) {
        // Holds tiltX for the first 10 of every 40 ticks; the sine keeps it between -1 and 1, as
        // the loader refuses a tilt such as 1.5.
        if (i % 40 >= 10) {
            tilt.tiltX = std::sin(phase + float(i) * 0.013f);
        }
        if (i % 7 == 0) {
            tilt.tiltY = std::clamp(tilt.tiltY - 0.025f, -1.0f, 1.0f);
        }
        // Yaw starts to turn only in the second half: with 611 ticks, from tick 306. A run of one
        // tick never turns.
        if (i > ticks / 2) {
            tilt.yaw = std::fmod(tilt.yaw + 0.1f, 6.2830105f);
        }
        run.ticks.push_back(tilt);
    }
    return run;
}

Records SampleRecords() {
    Records records;
    // The default is on, so a setting lost on the way would show.
    records.ghost = false;
    records.best[0] = SampleRun(611, 0.0f);
    // Runs of the greatest allowed length and of a single tick cover both ends of the range, and
    // the stages not set here stay empty.
    records.best[3] = SampleRun(kMaxRunTicks, 1.0f);
    records.best[7] = SampleRun(1, 2.0f);
    return records;
}

Bytes BytesOf(const std::vector<std::byte>& bytes) {
    Bytes out(bytes.size());
    std::memcpy(out.data(), bytes.data(), bytes.size());
    return out;
}

class RecordsFile : public ::testing::Test {
protected:
    TempFolder folder;
    // Must be declared after folder, since members are initialised in order and the path is made
    // from it.
    const std::string path = folder / "records.PIBO";
};

TEST_F(RecordsFile, RoundTripKeepsEveryBitOfEveryRun) {
    const Records records = SampleRecords();
    ASSERT_TRUE(WriteRecords(records, path));
    const Records read = LoadRecords(path);
    EXPECT_EQ(read, records);
    EXPECT_FALSE(read.ghost);
    EXPECT_EQ(read.best[3].ticks.size(), kMaxRunTicks);
    EXPECT_TRUE(read.best[1].ticks.empty());
    // Bit for bit: -0 and 0 compare equal as floats, not as bytes.
    EXPECT_EQ(EncodeRecords(read), EncodeRecords(records));
}

TEST_F(RecordsFile, RunsAreStoredCompactly) {
    Records records;
    records.best[0] = SampleRun(kMaxRunTicks, 0.5f);
    // Counts the tick inputs alone, while the encoded size also carries the header and the
    // starting state, so the comparison is on the strict side.
    const size_t raw = kMaxRunTicks * sizeof(BoardTilt);
    EXPECT_LT(EncodeRecords(records).size(), raw / 2);
}

TEST_F(RecordsFile, MissingFileGivesFreshRecordsWithTheGhostOn) {
    const Records records = LoadRecords(folder / "none.PIBO");
    EXPECT_EQ(records, Records{});
    EXPECT_TRUE(records.ghost);
}

// Every way the file can reach the game broken: each is ignored whole and a fresh start is made.
TEST_F(RecordsFile, DamagedFilesAreIgnoredWhole) {
    const Bytes intact = BytesOf(EncodeRecords(SampleRecords()));
    auto with = [&](size_t offset, unsigned char value) {
        Bytes bytes = intact;
        bytes[offset] = value;
        return bytes;
    };
    Bytes tooLong = intact;
    tooLong.push_back(0);
    // With no runs stored, the first stage's count sits at offset 8, right behind the header. The
    // file is far too small for 65535 ticks, so the count must be checked against the limit before
    // the ticks are looked for, or the reason would be "cut short".
    Bytes longRun = BytesOf(EncodeRecords(Records{}));
    const Bytes count{0xFF, 0xFF, 0, 0}; // the first stage claims 65535 ticks
    std::copy(count.begin(), count.end(), longRun.begin() + 8);
    // Fixed, because the reason expected for noise depends on which bytes come out.
    const uint32_t seed = 18;
    struct Case {
        DamagedFile file;
        const char* reason; // what the debug line must say
    };
    const std::vector<Case> cases = {
        {{"empty", {}}, "cut short"},
        {{"shorter than the header", Bytes(intact.begin(), intact.begin() + 5)}, "cut short"},
        {{"wrong magic", with(0, 'X')}, "not a records file"},
        {{"wrong version", with(4, 2)}, "another version"},
        {{"ghost setting out of range", with(6, 2)}, "ghost setting"},
        {{"another number of stages", with(7, 10)}, "number of stages"},
        {{"noise", NoiseBytes(intact.size(), seed)}, "not a records file"},
        {{"noise behind the header",
          [&] {
              // The intact header gets the noise past the first checks, so the random tick count
              // is what gets refused.
              Bytes bytes = NoiseBytes(intact.size(), seed + 1);
              std::copy(intact.begin(), intact.begin() + 8, bytes.begin());
              return bytes;
          }()},
         "longer than the countdown"},
        {{"run cut short", Bytes(intact.begin(), intact.end() - 3)}, "cut short"},
        {{"bytes after the last stage", tooLong}, "bytes after"},
        {{"run longer than the countdown", longRun}, "longer than the countdown"},
        {{"start not finite",
          [&] {
              Bytes bytes = intact;
              // A quiet NaN, 0x7FC00000, lowest byte first. Offset 12 is the 8 byte header plus
              // the 4 byte count of the first stage.
              const Bytes nan{0x00, 0x00, 0xC0, 0x7F};
              std::copy(nan.begin(), nan.end(), bytes.begin() + 12); // best[0].ballStart._11
              return bytes;
          }()},
         "not finite"},
        {{"tilt out of range",
          [&] {
              Records records;
              // Encoding accepts the 1.5; the range is enforced on loading.
              records.best[5].ticks = {BoardTilt{0.5f, 1.5f, 0.0f}};
              return BytesOf(EncodeRecords(records));
          }()},
         "tilt out of range"},
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.file.bytes);
        // A fresh recorder for each case, so a reason logged for an earlier one cannot satisfy
        // this one.
        DebugRecorder debugLog;
        const Records read = LoadRecords(path);
        const std::string said = debugLog.Text();
        // With three bytes cut off the end the first run is still readable, yet it must not appear
        // in the result.
        EXPECT_EQ(read, Records{}) << c.file.kind;
        EXPECT_NE(said.find("[ Records ]"), std::string::npos) << c.file.kind;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.file.kind << ": " << said;
    }
}

TEST_F(RecordsFile, DamagedFileIsReplacedByTheNextWrite) {
    WriteBytes(path, NoiseBytes(100, 7));
    DebugRecorder debugLog;
    Records records = LoadRecords(path);
    records.best[2] = SampleRun(300, 3.0f);
    ASSERT_TRUE(WriteRecords(records, path));
    EXPECT_EQ(LoadRecords(path), records);
}

TEST_F(RecordsFile, FailedWriteKeepsTheOldFile) {
    const Records old = SampleRecords();
    ASSERT_TRUE(WriteRecords(old, path));
    Records newer = old;
    newer.best[1] = SampleRun(200, 4.0f);
    // A folder with something in it takes the temporary file's name, so the write fails before the
    // old file is replaced.
    fs::create_directories(path + ".tmp/in-the-way");
    DebugRecorder debugLog;
    EXPECT_FALSE(WriteRecords(newer, path));
    EXPECT_NE(debugLog.Text().find("[ Records ]"), std::string::npos);
    EXPECT_EQ(LoadRecords(path), old);
}

} // namespace
