/*
 * Checks how Sound loads its two tables of WAV files, turns the master volume and the two shares
 * into attenuation, and drives its voices. The tests write tagged files into a scratch folder, and
 * Init loads them through a device that records instead of playing. They then call Sound and read
 * the effect back from the AudioLog, where each voice is known by its creation number. The log is
 * shared by the test, the device and its voices, so it has to be declared before the Sound that
 * uses it. Loading and running without a device have tests of their own, which build their own
 * Sound.
 */
#include "audio/Sound.h"
#include "base/Utf8Path.h"

#include "support/DebugRecorder.h"
#include "support/RecordingAudioDevice.h"
#include "support/WavFixtures.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

// Each file carries a tag as its only sample, so a voice shows which file it came from.
Bytes Tagged(uint8_t tag) {
    // One 8-bit mono sample makes an odd data chunk, so the file also ends in a pad byte that is
    // not part of the samples.
    return PcmWav(1, 22050, 8, {tag});
}
uint8_t MusicTag(int index) {
    return static_cast<uint8_t>(index);
}
// The offset keeps the two ranges apart: music carries tags 0 to 3 and effects 100 to 108, so a
// file loaded from the wrong table shows at once.
uint8_t EffectTag(int index) {
    return static_cast<uint8_t>(100 + index);
}

void WriteMusic(const fs::path& root, int index, const Bytes& bytes) {
    WriteBytes(root / Utf8Path(Sound::kMusicFiles[index]), bytes);
}
void WriteEffect(const fs::path& root, int index, const Bytes& bytes) {
    WriteBytes(root / Utf8Path(Sound::kEffectFiles[index]), bytes);
}
// Every file both tables can load.
void WriteTables(const fs::path& root) {
    // Stops at 4 although the music table has a fifth entry: that one is a folder path and cannot
    // be written as a file.
    for (int i = 0; i < 4; ++i)
        WriteMusic(root, i, Tagged(MusicTag(i)));
    for (int i = 0; i < Sound::kEffectSlots; ++i)
        WriteEffect(root, i, Tagged(EffectTag(i)));
}

// Gives each test a Sound that has loaded both tables at its default volume, plus the log of
// everything its voices were told. Calls made during loading are in the log too, so tests that
// compare the call list clear it first.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteTables(folder.Path());
        sound.Init(std::make_unique<RecordingAudioDevice>(log), folder.Path());
        // Four music pieces and nine effects. A fatal failure here keeps the test body from
        // running with voice numbers that mean something else.
        ASSERT_EQ(log.voices.size(), 13u);
    }
    // Voices are created music first: music 0 to 3, then effects 0 to 8.
    VoiceRecord& Music(int index) { return log.voices.at(index); }
    VoiceRecord& Effect(int index) { return log.voices.at(4 + index); }
    // The level of each voice in creation order, so one comparison covers music and effects
    // together.
    std::vector<int32_t> Attenuations() const {
        std::vector<int32_t> levels;
        for (const VoiceRecord& voice : log.voices)
            levels.push_back(voice.attenuation);
        return levels;
    }

    ScratchFolder folder;
    // Members are destroyed in reverse order, so the log outlives the sound. A recording voice
    // writes to the log in its destructor, which makes this order necessary.
    AudioLog log;
    Sound sound;
};

// Voice numbers follow the table order, so finding tag i in voice i proves both that the right
// file was read and that none was skipped or loaded twice.
TEST_F(SoundTest, LoadsBothTablesInOrderAndMusicSlotFourStaysEmpty) {
    EXPECT_EQ(Sound::Instance, &sound);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(sound.HasMusic(i));
        EXPECT_THAT(Music(i).samples, ElementsAre(MusicTag(i)));
    }
    for (int i = 0; i < Sound::kEffectSlots; ++i) {
        EXPECT_TRUE(sound.HasEffect(i));
        EXPECT_THAT(Effect(i).samples, ElementsAre(EffectTag(i)));
    }
    // The last music entry names the folder that holds the others.
    EXPECT_FALSE(sound.HasMusic(4));
    EXPECT_EQ(Music(0).format.channels, 1);
    EXPECT_EQ(Music(0).format.samplesPerSecond, 22050u);
    EXPECT_EQ(Music(0).format.bitsPerSample, 8);

    EXPECT_FLOAT_EQ(sound.Volume(), 0.7f);
    EXPECT_EQ(sound.BgmAttenuation(), -3100);
    EXPECT_EQ(sound.SeAttenuation(), -3100);
}

// Loading a table stops at its first bad entry, whether the file or the device is at fault, and
// the other table still loads. The entries before the bad one stay usable.
TEST(SoundLoading, AFailingEntryEndsItsTableThere) {
    Bytes cut = Tagged(0); // one sample and its pad byte
    // Dropping two bytes removes the pad and the sample itself, so the header declares one byte of
    // data that is not there. Dropping one would only lose the pad.
    cut.resize(cut.size() - 2);
    struct Case {
        const char* name;
        bool inMusic; // which table holds the bad entry
        int index;
        Bytes bytes;
        size_t refuseVoice; // creation attempt the device turns down
        // The number of entries loaded from the table, which is also the index of the entry that
        // ended it.
        int expectedMusic;
        int expectedEffects;
    } cases[] = {
        {"float music", true, 2, Riff("WAVE", {FmtChunk(3, 1, 22050, 32), Chunk("data", Bytes(8, 0))}),
         SIZE_MAX, 2, 9},
        {"truncated effect", false, 3, cut, SIZE_MAX, 4, 3},
        {"first effect not a WAV at all", false, 0, {'n', 'o', 'p', 'e'}, SIZE_MAX, 4, 0},
        {"device refuses music 1", true, 0, Tagged(0), 1, 1, 9},
        {"device refuses effect 5", true, 0, Tagged(0), 4 + 5, 4, 5},
    };
    // The refusal cases rewrite music 0 with its usual content, so only the device can fail them.
    // Attempts count across both tables: 0 to 3 are the music, so attempt 4 + 5 is effect 5. The
    // music folder entry fails before a voice is requested and uses up no attempt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        WriteTables(folder.Path());
        (c.inMusic ? WriteMusic : WriteEffect)(folder.Path(), c.index, c.bytes);
        AudioLog log;
        log.refuseVoice = c.refuseVoice;
        Sound sound;
        DebugRecorder debugLog;
        sound.Init(std::make_unique<RecordingAudioDevice>(log), folder.Path());
        const std::string debug = debugLog.Text();

        // Goes over all the slots, so entries after the bad one must be empty even though their
        // files are good.
        for (int i = 0; i < Sound::kMusicSlots; ++i)
            EXPECT_EQ(sound.HasMusic(i), i < c.expectedMusic) << "music " << i;
        for (int i = 0; i < Sound::kEffectSlots; ++i)
            EXPECT_EQ(sound.HasEffect(i), i < c.expectedEffects) << "effect " << i;
        EXPECT_EQ(log.voices.size(), size_t(c.expectedMusic + c.expectedEffects));

        // The entry that ended each table is named, and only that one.
        std::string expected = fmt::format("[ Sound ] {}: not loaded, the rest of its table stays empty\n",
                                           Sound::kMusicFiles[c.expectedMusic]);
        // The music table always ends early, at its folder entry if nowhere sooner, so its line is
        // always expected. The effect table reports nothing when all nine entries load.
        if (c.expectedEffects < Sound::kEffectSlots)
            expected += fmt::format("[ Sound ] {}: not loaded, the rest of its table stays empty\n",
                                    Sound::kEffectFiles[c.expectedEffects]);
        EXPECT_EQ(debug, expected);
    }
}

TEST_F(SoundTest, MusicLoopsAndEffectsPlayOnceAtTheMasterVolume) {
    sound.SetVolume(0.5f);
    // SetVolume has just set the level of all 13 voices. Clearing leaves only what the two play
    // calls do.
    log.calls.clear();

    sound.PlayMusic(Sound::kTitleMusic);
    sound.PlaySE(Sound::kTimeUpEffect);
    // Each play sets the level before starting the voice. Music 2 is voice 2 and effect 7 is voice
    // 4 + 7 = 11; half volume gives -8000 + 7000 * 0.5 = -4500.
    EXPECT_THAT(log.calls,
                ElementsAre("2 attenuation -4500", "2 play looping", "11 attenuation -4500", "11 play once"));
    EXPECT_TRUE(Music(2).playing);
    EXPECT_TRUE(Music(2).looping);
    EXPECT_TRUE(Effect(7).playing);
    EXPECT_FALSE(Effect(7).looping);

    log.calls.clear();
    // Slot 4 exists but is empty, while 5 and -1 lie outside the table. None may reach a voice.
    for (int missing : {4, 5, -1})
        sound.PlayMusic(missing);
    for (int missing : {9, -1})
        sound.PlaySE(missing);
    EXPECT_THAT(log.calls, IsEmpty());
}

TEST_F(SoundTest, StopMusicStopsAndRewindsEveryPieceAndLeavesEffectsPlaying) {
    for (int i = 0; i < 4; ++i) {
        sound.PlayMusic(i);
        // The recording device never advances a position by itself, so without this the check for
        // 0 after the stop would pass even with no rewind.
        Music(i).position = 1000 + i;
    }
    sound.PlaySE(Sound::kStageClearedEffect);
    log.calls.clear();

    sound.StopMusic();
    EXPECT_THAT(log.calls, ElementsAre("0 stop", "0 rewind", "1 stop", "1 rewind", "2 stop", "2 rewind",
                                       "3 stop", "3 rewind"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Music(i).playing);
        EXPECT_EQ(Music(i).position, 0u);
    }
    EXPECT_TRUE(Effect(1).playing);
}

// Attenuation is in hundredths of a decibel and linear in the volume: -8000 + 7000 * volume, so
// 0.7 gives -3100 and 1 gives -1000. Volume 0 leaves the line and drops to -10000.
TEST_F(SoundTest, VolumeMapsToAttenuationOnEveryBuffer) {
    struct Case {
        float volume;
        int32_t attenuation;
    } cases[] = {
        {0.0f, -10000}, // the quietest step is silence, not -80 dB
        {0.7f, -3100},  {1.0f, -1000}, {0.5f, -4500}, {0.8f, -2400}, {0.01f, -7930}, {0.1f, -7300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        sound.SetVolume(c.volume);
        EXPECT_EQ(sound.Volume(), c.volume);
        EXPECT_EQ(sound.BgmAttenuation(), c.attenuation);
        EXPECT_EQ(sound.SeAttenuation(), c.attenuation);
        EXPECT_EQ(Attenuations(), std::vector<int32_t>(13, c.attenuation));
    }
}

// The volume moves by 0.01 a step, so 30 steps lead from 0.7 to 1 and the other ten press against
// the limit. The exact comparison catches rounding that adds up to just below or above 1.
TEST_F(SoundTest, SteppingUpFromTheDefaultStopsAtExactlyFullVolume) {
    float previous = sound.Volume();
    for (int step = 0; step < 40; ++step) {
        sound.StepVolume(true);
        EXPECT_GE(sound.Volume(), previous);
        previous = sound.Volume();
    }
    EXPECT_EQ(sound.Volume(), 1.0f);
    EXPECT_EQ(sound.BgmAttenuation(), -1000);
    EXPECT_EQ(Attenuations(), std::vector<int32_t>(13, -1000));

    sound.StepVolume(true);
    EXPECT_EQ(sound.Volume(), 1.0f);
    EXPECT_EQ(sound.SeAttenuation(), -1000);
}

TEST_F(SoundTest, SteppingDownEndsAtExactlyZeroWhichIsSilence) {
    int steps = 0;
    // The bound on steps ends the loop even if the volume never reaches exactly 0.
    while (sound.Volume() > 0 && steps < 200) {
        sound.StepVolume(false);
        ++steps;
        if (sound.Volume() > 0) {
            EXPECT_GT(sound.BgmAttenuation(), -8000) << "only volume 0 is silent";
        }
    }
    EXPECT_EQ(sound.Volume(), 0.0f);
    // Seventy steps of 0.01 cover the way from 0.7, and one more is allowed for a remainder left
    // by float rounding.
    EXPECT_LE(steps, 71);
    EXPECT_EQ(sound.BgmAttenuation(), -10000);
    EXPECT_EQ(Attenuations(), std::vector<int32_t>(13, -10000));

    sound.StepVolume(false);
    EXPECT_EQ(sound.Volume(), 0.0f);
    EXPECT_EQ(sound.SeAttenuation(), -10000);
}

TEST_F(SoundTest, MusicAndEffectsEachTakeTheirShareOfTheMaster) {
    struct Case {
        const char* name;
        float master, music, effects;
        int32_t musicLevel, effectsLevel;
    } cases[] = {
        // Whole shares: exactly the master alone, as before there were shares.
        {"default", 0.7f, 1, 1, -3100, -3100},
        {"full", 1, 1, 1, -1000, -1000},
        {"saved 80", 0.8f, 1, 1, -2400, -2400},
        {"master muted", 0, 1, 1, -10000, -10000},
        // A share scales the master before its curve: half of full sounds as the master at half.
        {"music half", 1, 0.5f, 1, -4500, -1000},
        {"effects half of 80", 0.8f, 1, 0.5f, -2400, -5200},
        {"both shares", 0.7f, 0.3f, 0.9f, -6530, -3590},
        // A share at 0 is silence for its half only, never the quietest audible level.
        {"music off", 1, 0, 1, -10000, -1000},
        {"effects off", 0.7f, 1, 0, -3100, -10000},
        // The quietest shares of the quietest master are still heard.
        {"quietest", 0.01f, 0.1f, 0.1f, -7993, -7993},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound.SetVolume(c.master);
        sound.SetPartVolumes(c.music, c.effects);
        // The levels come from float products, so one hundredth of a decibel of rounding is
        // allowed. For both shares, 0.7 * 0.3 = 0.21 gives -8000 + 1470 = -6530.
        EXPECT_NEAR(sound.BgmAttenuation(), c.musicLevel, 1);
        EXPECT_NEAR(sound.SeAttenuation(), c.effectsLevel, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(Music(i).attenuation, c.musicLevel, 1) << "music " << i;
        for (int i = 0; i < Sound::kEffectSlots; ++i)
            EXPECT_NEAR(Effect(i).attenuation, c.effectsLevel, 1) << "effect " << i;
    }
}

TEST_F(SoundTest, EachStepOfAShareIsLouderThanTheOneBelow) {
    sound.SetVolume(0.8f);
    float previous = 0;
    for (int percent = 0; percent <= 100; percent += 10) {
        SCOPED_TRACE(percent);
        sound.SetPartVolumes(float(percent) * 0.01f, 1);
        if (percent == 0) {
            // Share 0 is the silence level, not the -8000 the line would give. It then serves as
            // the floor that the 10 percent step, at -7440, must exceed.
            EXPECT_EQ(sound.BgmAttenuation(), Sound::kSilence);
        } else {
            EXPECT_GT(sound.BgmAttenuation(), previous);
            EXPECT_NEAR(sound.BgmAttenuation(), -8000 + 7000 * 0.8 * percent / 100, 1);
        }
        previous = sound.BgmAttenuation();
        EXPECT_EQ(sound.SeAttenuation(), -2400) << "the effects keep their share";
    }
}

TEST_F(SoundTest, ASharePlaysAtOnceOnThePlayingMusicAndTheMasterKeysKeepItsProportion) {
    sound.SetVolume(1);
    sound.PlayMusic(Sound::kTitleMusic);
    log.calls.clear();
    sound.SetPartVolumes(0.5f, 1);
    EXPECT_EQ(Music(Sound::kTitleMusic).attenuation, -4500) << "the piece playing follows at once";
    EXPECT_TRUE(Music(Sound::kTitleMusic).playing);

    // The master's keys move the master; each half stays at its share of it.
    sound.SetPartVolumes(0, 0.5f);
    sound.StepVolume(false);
    EXPECT_FLOAT_EQ(sound.Volume(), 0.99f);
    EXPECT_EQ(sound.BgmAttenuation(), Sound::kSilence);
    // The step takes the master to 0.99, and the effects stay at half of that: -8000 + 3465 =
    // -4535.
    EXPECT_NEAR(sound.SeAttenuation(), -8000 + 7000 * 0.99 * 0.5, 1);
    sound.SetVolume(Sound::kDefaultVolume);
    EXPECT_EQ(sound.BgmAttenuation(), Sound::kSilence);
    EXPECT_NEAR(sound.SeAttenuation(), -5550, 1);
    // Played again, a voice takes its half's level.
    sound.PlaySE(Sound::kSelectEffect);
    EXPECT_NEAR(Effect(Sound::kSelectEffect).attenuation, -5550, 1);
    sound.PlayMusic(Sound::kStageMusic);
    EXPECT_EQ(Music(Sound::kStageMusic).attenuation, -10000);
}

TEST(SoundWithoutDevice, RunsSilentAndEveryCallIsHarmless) {
    ScratchFolder folder;
    WriteTables(folder.Path());
    {
        Sound sound;
        // A null device is a valid way to start: Init still returns the object and registers it as
        // the instance, but both tables stay empty and the volume reads 0.
        EXPECT_EQ(sound.Init(nullptr, folder.Path()), &sound);
        EXPECT_EQ(Sound::Instance, &sound);
        for (int i = 0; i < Sound::kMusicSlots; ++i)
            EXPECT_FALSE(sound.HasMusic(i));
        for (int i = 0; i < Sound::kEffectSlots; ++i)
            EXPECT_FALSE(sound.HasEffect(i));
        EXPECT_EQ(sound.Volume(), 0.0f);

        sound.PlayMusic(Sound::kStageMusic);
        sound.PlaySE(Sound::kNextStageEffect);
        sound.StopMusic();
        sound.StepVolume(true);
        sound.SetPartVolumes(0.5f, 0);
        sound.SetVolume(0.7f);
        // The level is still computed with no voice to receive it: 0.7 * 0.5 = 0.35 gives -8000 +
        // 2450 = -5550.
        EXPECT_EQ(sound.BgmAttenuation(), -5550);
    }
    // The inner scope has destroyed the sound, which must clear the instance pointer so that it
    // does not dangle.
    EXPECT_EQ(Sound::Instance, nullptr);
}

} // namespace
