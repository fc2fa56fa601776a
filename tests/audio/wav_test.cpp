/*
 * Checks the WAV parser on files built in memory and the loader on files on disk. Accepted files
 * must give back their format and exact data bytes; for malformed ones the parser must return
 * false and leave the output as it was. Most bad files are a good one with a single change, so
 * each case aims at one rule.
 */
#include "audio/Wav.h"

#include "support/WavFixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const Bytes kSamples{1, 2, 3, 4, 5, 6, 7, 8};

Bytes Pcm16Fmt() {
    return FmtChunk(1, 2, 22050, 16);
}

// Cuts bytes off the end and leaves the size fields alone, so the headers promise more than is
// there. `drop` must not exceed the size.
Bytes Truncate(Bytes bytes, size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
}

TEST(LoadWav, ReadsFormatAndWholeDataChunk) {
    WavData wav;
    ASSERT_TRUE(ParseWav(Riff("WAVE", {Pcm16Fmt(), Chunk("data", kSamples)}), wav));
    EXPECT_EQ(wav.format.formatTag, 1);
    EXPECT_EQ(wav.format.channels, 2);
    EXPECT_EQ(wav.format.samplesPerSecond, 22050u);
    EXPECT_EQ(wav.format.averageBytesPerSecond, 22050u * 4);
    EXPECT_EQ(wav.format.blockAlign, 4);
    EXPECT_EQ(wav.format.bitsPerSample, 16);
    // The 16-byte fmt chunk has no such field, so it must read as 0.
    EXPECT_EQ(wav.format.extraSize, 0);
    EXPECT_EQ(wav.samples, kSamples);
}

TEST(LoadWav, SkipsForeignChunksAndPadBytes) {
    // The 18-byte form: the parser has to step over the extra field to find the next chunk.
    Bytes fmtWithExtra = FmtChunk(1, 1, 8000, 8, true);
    Bytes oddData{9, 8, 7};
    WavData wav;
    // The 3-byte LIST and 5-byte fact chunks each carry a pad byte. A parser that ignored it would
    // look for the next header one byte early.
    ASSERT_TRUE(
        ParseWav(Riff("WAVE", {Chunk("LIST", {'a', 'b', 'c'}), fmtWithExtra, Chunk("fact", {1, 2, 3, 4, 5}),
                               Chunk("data", oddData), Chunk("smpl", {1, 2})}),
                 wav));
    EXPECT_EQ(wav.format.channels, 1);
    EXPECT_EQ(wav.format.bitsPerSample, 8);
    EXPECT_EQ(wav.samples, oddData);
}

TEST(LoadWav, RejectsMalformedFiles) {
    Bytes data = Chunk("data", kSamples);
    Bytes wrongMagic = Riff("WAVE", {Pcm16Fmt(), data});
    wrongMagic[3] = 'X';
    Bytes shortFmt = Chunk("fmt ", Bytes(14, 0));
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty file", {}},
        {"only the RIFF header", Truncate(Riff("WAVE", {}), 4)},
        {"RIFX magic", wrongMagic},
        {"other form type", Riff("AVI ", {Pcm16Fmt(), data})},
        {"no fmt chunk", Riff("WAVE", {data})},
        {"fmt shorter than 16 bytes", Riff("WAVE", {shortFmt, data})},
        {"fmt running past the file", Truncate(Riff("WAVE", {Pcm16Fmt()}), 6)},
        {"IEEE float", Riff("WAVE", {FmtChunk(3, 1, 44100, 32), data})},
        {"extensible", Riff("WAVE", {FmtChunk(0xFFFE, 2, 44100, 16, true), data})},
        {"no data chunk", Riff("WAVE", {Pcm16Fmt()})},
        {"data chunk cut short", Truncate(Riff("WAVE", {Pcm16Fmt(), data}), 3)},
        {"data size far beyond the file", Riff("WAVE", {Pcm16Fmt(), Chunk("data", kSamples, 0xFFFFFFF0)})},
        {"header cut inside the data chunk header", Truncate(Riff("WAVE", {Pcm16Fmt(), data}), 12)},
    };
    // The last case drops 12 of the data chunk's 16 bytes, leaving its id without a size.
    for (const Case& c : cases) {
        WavData wav;
        // A marker value, so that clearing or partly filling the output shows up as well.
        wav.samples = {42};
        EXPECT_FALSE(ParseWav(c.file, wav)) << c.name;
        EXPECT_EQ(wav.samples, Bytes{42}) << c.name << ": output touched on failure";
    }
}

TEST(LoadWav, ReadsFilesAndRefusesWhatIsNotOne) {
    ScratchFolder folder;
    WriteBytes(folder.Path() / "tone.wav", PcmWav(1, 11025, 16, kSamples));
    // One byte short: the last sample byte is missing while the header still declares 8.
    WriteBytes(folder.Path() / "cut.wav", Truncate(PcmWav(1, 11025, 16, kSamples), 1));

    WavData wav;
    ASSERT_TRUE(LoadWav(folder.Path() / "tone.wav", wav));
    EXPECT_EQ(wav.format.samplesPerSecond, 11025u);
    EXPECT_EQ(wav.samples, kSamples);
    EXPECT_FALSE(LoadWav(folder.Path() / "cut.wav", wav));
    EXPECT_FALSE(LoadWav(folder.Path() / "missing.wav", wav));
    EXPECT_FALSE(LoadWav(folder.Path(), wav)) << "a folder";
}

} // namespace
