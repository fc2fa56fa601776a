#include "audio/Sound.h"
#include "base/Utf8Path.h"

#include "support/WavFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRate = 44100;
constexpr int16_t kToneAmplitude = 16384;

// The left channel of a mix, in 16-bit units.
struct Recording {
    uint32_t rate = kRate;
    std::vector<float> samples;

    // Root mean square over [from, to) seconds.
    double Rms(double from, double to) const {
        const auto [begin, end] = Range(from, to);
        double sum = 0;
        for (size_t i = begin; i < end; ++i)
            sum += double(samples[i]) * samples[i];
        return end > begin ? std::sqrt(sum / double(end - begin)) : 0;
    }
    float Peak(double from, double to) const {
        const auto [begin, end] = Range(from, to);
        float peak = 0;
        for (size_t i = begin; i < end; ++i)
            peak = std::max(peak, std::abs(samples[i]));
        return peak;
    }

private:
    std::pair<size_t, size_t> Range(double from, double to) const {
        return {std::min(samples.size(), static_cast<size_t>(from * rate)),
                std::min(samples.size(), static_cast<size_t>(to * rate))};
    }
};

double Decibels(double ratio) {
    return 20 * std::log10(ratio);
}
const double kToneRms = kToneAmplitude / std::sqrt(2.0);

// A sound system on OpenAL Soft's loopback device, whose tables live under `root`: the mix advances
// only as far as the test renders it, so every window below sits at an exact time of the mix.
class VirtualMix {
public:
    explicit VirtualMix(const fs::path& root) {
        LoopbackAudio loopback = OpenLoopbackAudioDevice(kRate);
        render = std::move(loopback.render);
        if (loopback.device)
            sound.Init(std::move(loopback.device), root);
    }
    bool Open() const { return static_cast<bool>(render); }
    void Render(double seconds) {
        std::vector<float> stereo(2 * static_cast<size_t>(seconds * kRate));
        render(stereo);
        for (size_t i = 0; i < stereo.size(); i += 2)
            mix.samples.push_back(stereo[i] * 32768.0f);
    }

    Sound sound;
    Recording mix;

private:
    std::function<void(std::span<float>)> render;
};

// A mix whose first music is 0.4 s of a 441 Hz tone and whose first effect 0.2 s of it.
class ToneMix : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(folder.Path() / Utf8Path(Sound::kMusicFiles[0]),
                   PcmWav(1, kRate, 16, Sine16(kRate * 4 / 10, kToneAmplitude, 100)));
        WriteBytes(folder.Path() / Utf8Path(Sound::kEffectFiles[0]),
                   PcmWav(1, kRate, 16, Sine16(kRate / 5, kToneAmplitude, 100)));
        mixer.emplace(folder.Path());
        ASSERT_TRUE(mixer->Open()) << "no loopback device";
    }

    ScratchFolder folder;
    std::optional<VirtualMix> mixer;
};

TEST(SoundMixer, MusicLoopsAudiblyAtDefaultVolumeAndIsSilentAtZero) {
    ScratchFolder folder;
    // 0.4 s of a 441 Hz tone, shorter than each phase below, so the music must loop.
    WriteBytes(folder.Path() / Utf8Path(Sound::kMusicFiles[0]),
               PcmWav(1, kRate, 16, Sine16(kRate * 4 / 10, kToneAmplitude, 100)));
    VirtualMix mixer(folder.Path());
    ASSERT_TRUE(mixer.Open()) << "no loopback device";
    mixer.sound.SetVolume(0.7f);
    mixer.sound.PlayMusic(0);
    mixer.Render(0.8);
    mixer.sound.SetVolume(0);
    mixer.Render(0.8);
    mixer.sound.SetVolume(0.7f);
    mixer.Render(0.8);
    const Recording& mix = mixer.mix;

    // -31 dB from the volume, and the mixer's pan law puts a mono source 4.5 dB lower on each
    // stereo channel.
    const double loud = Decibels(mix.Rms(0.05, 0.75) / kToneRms);
    EXPECT_NEAR(loud, -35.5, 1.0);
    EXPECT_EQ(mix.Peak(0.85, 1.55), 0.0f) << "volume 0 must be silence";
    EXPECT_NEAR(Decibels(mix.Rms(1.65, 2.35) / kToneRms), loud, 0.5)
        << "the music kept looping through the silent phase";
}

TEST_F(ToneMix, WithoutTheFocusTheMixIsSilentWhileTheMusicPlaysOn) {
    mixer->sound.SetVolume(0.7f);
    mixer->sound.PlayMusic(0);
    mixer->Render(0.8);
    mixer->sound.FollowFocus(false);
    mixer->sound.PlaySE(0);
    mixer->Render(0.8);
    mixer->sound.FollowFocus(true);
    mixer->Render(0.8);
    const Recording& mix = mixer->mix;
    const double loud = Decibels(mix.Rms(0.05, 0.75) / kToneRms);
    EXPECT_NEAR(loud, -35.5, 1.0);
    EXPECT_EQ(mix.Peak(0.85, 1.55), 0.0f) << "neither the music nor the effect is heard";
    EXPECT_NEAR(Decibels(mix.Rms(1.65, 2.35) / kToneRms), loud, 0.5) << "the focus brings the music back";
}

TEST_F(ToneMix, MusicAtZeroIsSilenceWhileTheEffectsPlayAtTheirShare) {
    mixer->sound.SetVolume(1);
    mixer->sound.SetPartVolumes(0, 1);
    mixer->sound.PlayMusic(0);
    mixer->Render(0.5);
    mixer->sound.PlaySE(0);
    mixer->Render(0.5);
    mixer->sound.SetPartVolumes(0, 0.5f);
    mixer->sound.PlaySE(0);
    mixer->Render(0.5);
    mixer->sound.SetPartVolumes(1, 0.5f);
    mixer->Render(0.8);
    const Recording& mix = mixer->mix;

    EXPECT_EQ(mix.Peak(0, 0.5), 0.0f) << "the music plays unheard";
    EXPECT_NEAR(Decibels(mix.Rms(0.52, 0.68) / kToneRms), -14.5, 1.0) << "the effect at the full master";
    EXPECT_EQ(mix.Peak(0.72, 1.0), 0.0f) << "silence again once the effect ends";
    // Half the effects' share sounds as half the master: -45 dB, and the pan law's -4.5 dB.
    EXPECT_NEAR(Decibels(mix.Rms(1.02, 1.18) / kToneRms), -49.5, 1.0);
    EXPECT_EQ(mix.Peak(1.22, 1.5), 0.0f);
    EXPECT_NEAR(Decibels(mix.Rms(1.55, 2.25) / kToneRms), -14.5, 1.0) << "the music was looping all along";
}

TEST(SoundMixer, EffectPlaysOnceAndEnds) {
    ScratchFolder folder;
    // 0.2 s tone as the first effect.
    WriteBytes(folder.Path() / Utf8Path(Sound::kEffectFiles[0]),
               PcmWav(1, kRate, 16, Sine16(kRate / 5, kToneAmplitude, 100)));
    VirtualMix mixer(folder.Path());
    ASSERT_TRUE(mixer.Open()) << "no loopback device";
    mixer.sound.SetVolume(1);
    mixer.sound.PlaySE(0);
    mixer.Render(0.6);
    const Recording& mix = mixer.mix;
    EXPECT_NEAR(Decibels(mix.Rms(0.02, 0.18) / kToneRms), -14.5, 1.0) << "-10 dB at full volume";
    EXPECT_EQ(mix.Peak(0.22, 0.6), 0.0f) << "an effect does not loop";
}

} // namespace
