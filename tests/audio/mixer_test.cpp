#include "audio/Sound.h"

#include "support/WavFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr uint32_t kRate = 44100;
constexpr int16_t kToneAmplitude = 16384;

// The mix as OpenAL Soft's wave writer stored it: interleaved 16-bit frames.
struct Recording {
    uint16_t channels = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;

    size_t Frames() const { return samples.size() / channels; }
    // Root mean square of the first channel over [from, to) seconds.
    double Rms(double from, double to) const {
        size_t begin = static_cast<size_t>(from * rate),
               end = std::min(Frames(), static_cast<size_t>(to * rate));
        double sum = 0;
        for (size_t i = begin; i < end; ++i)
            sum += double(samples[i * channels]) * samples[i * channels];
        return end > begin ? std::sqrt(sum / double(end - begin)) : 0;
    }
    int Peak(double from, double to) const {
        size_t begin = static_cast<size_t>(from * rate),
               end = std::min(Frames(), static_cast<size_t>(to * rate));
        int peak = 0;
        for (size_t i = begin * channels; i < end * channels; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        return peak;
    }
    // Seconds to the first frame that is not silent.
    std::optional<double> Onset() const {
        for (size_t i = 0; i < samples.size(); ++i)
            if (samples[i] != 0)
                return double(i / channels) / rate;
        return std::nullopt;
    }
};

uint16_t U16(const Bytes& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t U32(const Bytes& b, size_t at) {
    return U16(b, at) | uint32_t{U16(b, at + 2)} << 16;
}

// Reads a WAVE_FORMAT_EXTENSIBLE (or plain PCM) 16-bit file.
std::optional<Recording> ReadRecording(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (file.size() < 12 || std::string(file.begin(), file.begin() + 4) != "RIFF" ||
        std::string(file.begin() + 8, file.begin() + 12) != "WAVE")
        return std::nullopt;
    Recording recording;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= file.size();) {
        std::string id(file.begin() + at, file.begin() + at + 4);
        uint32_t size = U32(file, at + 4);
        size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + size <= file.size()) {
            uint16_t tag = U16(file, body);
            recording.channels = U16(file, body + 2);
            recording.rate = U32(file, body + 4);
            uint16_t bits = U16(file, body + 14);
            // Extensible: the sub-format GUID starts with the real tag at offset 24.
            if (tag == 0xFFFE && size >= 40)
                tag = U16(file, body + 24);
            if (tag != 1 || bits != 16 || recording.channels == 0)
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            size_t bytes = std::min<size_t>(size, file.size() - body) / 2 * 2;
            recording.samples.resize(bytes / 2);
            for (size_t i = 0; i < recording.samples.size(); ++i)
                recording.samples[i] = static_cast<int16_t>(U16(file, body + 2 * i));
            return recording;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

double Decibels(double ratio) {
    return 20 * std::log10(ratio);
}
const double kToneRms = kToneAmplitude / std::sqrt(2.0);

// Runs `play` on a sound system whose tables live under `root`, with OpenAL Soft's wave writer as the
// device, and returns what the mixer wrote. OpenAL reads its configuration once per process, so the
// recording runs in a child process of its own.
std::optional<Recording> RecordMix(const fs::path& root, const std::function<void(Sound&)>& play) {
    fs::path config = root / "alsoft.conf";
    fs::path output = root / "mix.wav";
    {
        std::ofstream conf(config);
        // No dither: silence must come out as exact zeros.
        conf << "[general]\nchannels=stereo\nsample-type=int16\ndither=false\nfrequency=" << kRate
             << "\n[wave]\nfile=" << output.string() << "\n";
    }
    pid_t child = fork();
    if (child == -1)
        return std::nullopt;
    if (child == 0) {
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", config.c_str(), 1);
        {
            Sound sound;
            sound.Init(OpenAudioDevice(), root);
            play(sound);
        } // closing the device completes the file
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return ReadRecording(output);
}

TEST(SoundMixer, MusicLoopsAudiblyAtDefaultVolumeAndIsSilentAtZero) {
    ScratchFolder folder;
    // 0.4 s of a 441 Hz tone, shorter than each phase below, so the music must loop.
    WriteBytes(folder.Path() / Sound::kMusicFiles[0],
               PcmWav(1, kRate, 16, Sine16(kRate * 4 / 10, kToneAmplitude, 100)));
    std::optional<Recording> mix = RecordMix(folder.Path(), [](Sound& sound) {
        sound.SetVolume(0.7f);
        sound.PlayMusic(0);
        std::this_thread::sleep_for(800ms);
        sound.SetVolume(0);
        std::this_thread::sleep_for(800ms);
        sound.SetVolume(0.7f);
        std::this_thread::sleep_for(800ms);
    });
    ASSERT_TRUE(mix) << "no recording";
    EXPECT_EQ(mix->rate, kRate);
    std::optional<double> onset = mix->Onset();
    ASSERT_TRUE(onset) << "the recording is silent throughout";
    double t = *onset;
    ASSERT_GE(mix->Frames(), static_cast<size_t>((t + 2.3) * kRate))
        << "recording shorter than the three phases";

    // -31 dB from the volume, and the mixer's pan law puts a mono source 4.5 dB lower on each
    // stereo channel.
    double loud = Decibels(mix->Rms(t + 0.1, t + 0.7) / kToneRms);
    EXPECT_NEAR(loud, -35.5, 1.0);
    EXPECT_EQ(mix->Peak(t + 0.95, t + 1.45), 0) << "volume 0 must be silence";
    double again = Decibels(mix->Rms(t + 1.8, t + 2.3) / kToneRms);
    EXPECT_NEAR(again, loud, 0.5) << "the music kept looping through the silent phase";
}

TEST(SoundMixer, EffectPlaysOnceAndEnds) {
    ScratchFolder folder;
    // 0.2 s tone as the first effect.
    WriteBytes(folder.Path() / Sound::kEffectFiles[0],
               PcmWav(1, kRate, 16, Sine16(kRate / 5, kToneAmplitude, 100)));
    std::optional<Recording> mix = RecordMix(folder.Path(), [](Sound& sound) {
        sound.SetVolume(1);
        sound.PlaySE(0);
        std::this_thread::sleep_for(700ms);
    });
    ASSERT_TRUE(mix) << "no recording";
    std::optional<double> onset = mix->Onset();
    ASSERT_TRUE(onset) << "the effect was not heard";
    double t = *onset;
    ASSERT_GE(mix->Frames(), static_cast<size_t>((t + 0.6) * kRate));
    EXPECT_NEAR(Decibels(mix->Rms(t + 0.05, t + 0.15) / kToneRms), -14.5, 1.0) << "-10 dB at full volume";
    EXPECT_EQ(mix->Peak(t + 0.25, t + 0.6), 0) << "an effect does not loop";
}

} // namespace
