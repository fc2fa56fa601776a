/*
 * Plays music and effects through voices made once in Init, so Init has to run before the first
 * play call. A volume change multiplies the master by each part's share, turns both products into
 * attenuations and pushes them to the loaded voices; the play calls hand over the stored value
 * again before starting a voice. When Init gets no device, the slots stay empty and play calls do
 * nothing.
 */
#include "audio/Sound.h"

#include "audio/Wav.h"
#include "base/Debug.h"
#include "base/Utf8Path.h"

#include <algorithm>
#include <cmath>

Sound* Sound::Instance = nullptr;

namespace {

// Hundredths of a decibel for a volume in 0..1: linear in decibels, and 0 is silence rather than the
// quietest level.
float AttenuationOf(float volume) {
    // std::lerp is exact at both ends and extrapolates beyond them.
    const float attenuation = std::lerp(Sound::kQuietest, Sound::kLoudest, volume);
    // The bottom of the scale is swapped for full silence: 0 gives −10000, while 0.01 gives about
    // −7930.
    return attenuation == Sound::kQuietest ? Sound::kSilence : attenuation;
}

} // namespace

Sound::~Sound() {
    // A later Init on another Sound may have taken Instance over, so only the registered object
    // clears it.
    if (Instance == this)
        Instance = nullptr;
}

Sound* Sound::Init() {
    return Init(OpenAudioDevice(), {});
}

Sound* Sound::Init(std::unique_ptr<AudioDevice> playbackDevice, const std::filesystem::path& root) {
    Instance = this;
    device = std::move(playbackDevice);
    if (!device)
        return this;
    // With both shares at 1 this comes to −8000 + 0.7 × 7000, about −3100.
    volume = kDefaultVolume;
    ApplyVolume();
    LoadTable(kMusicFiles, root, bgm);
    LoadTable(kEffectFiles, root, se);
    return this;
}

// Loads entries in order up to the first one that fails; the rest of the table stays empty.
template <size_t N>
void Sound::LoadTable(const std::array<const char*, N>& files, const std::filesystem::path& root,
                      std::array<std::unique_ptr<AudioVoice>, N>& slots) {
    for (size_t i = 0; i < N; ++i) {
        const std::filesystem::path path = root / Utf8Path(files[i]);
        WavData wav;
        if (LoadWav(path, wav)) {
            PcmFormat format{wav.format.channels, wav.format.samplesPerSecond, wav.format.bitsPerSample};
            slots[i] = device->CreateVoice(format, wav.samples);
        }
        if (!slots[i]) {
            DebugPrint("[ Sound ] {}: not loaded, the rest of its table stays empty\n", files[i]);
            return;
        }
    }
}

void Sound::PlayMusic(int index) {
    if (AudioVoice* voice = Slot(bgm, index)) {
        voice->SetAttenuation(static_cast<int32_t>(bgmAttenuation));
        voice->Play(true);
    }
}

void Sound::PlaySE(int index) {
    if (AudioVoice* voice = Slot(se, index)) {
        voice->SetAttenuation(static_cast<int32_t>(seAttenuation));
        voice->Play(false);
    }
}

void Sound::StopMusic() {
    // LoadTable fills from the front, so the first empty slot ends the loaded music.
    for (auto& voice : bgm) {
        if (!voice)
            return;
        voice->Stop();
        voice->Rewind();
    }
}

void Sound::SetVolume(float newVolume) {
    volume = newVolume;
    ApplyVolume();
}

void Sound::SetPartVolumes(float music, float effects) {
    musicPart = music;
    effectsPart = effects;
    ApplyVolume();
}

// Mutes the device and leaves the attenuations alone, so nothing has to be restored when focus
// returns.
void Sound::FollowFocus(bool hasFocus) {
    if (device) {
        device->SetMuted(!hasFocus);
    }
}

void Sound::StepVolume(bool up) {
    // The limits catch a partial last step: 0.995 goes up to 1, not 1.005.
    if (up && volume < 1)
        volume = std::min(1.0f, volume + 0.01f);
    else if (!up && volume > 0)
        volume = std::max(0.0f, volume - 0.01f);
    ApplyVolume();
}

void Sound::ApplyVolume() {
    bgmAttenuation = AttenuationOf(volume * musicPart);
    seAttenuation = AttenuationOf(volume * effectsPart);
    for (auto& voice : bgm) {
        if (!voice)
            break;
        voice->SetAttenuation(static_cast<int32_t>(bgmAttenuation));
    }
    for (auto& voice : se)
        if (voice)
            voice->SetAttenuation(static_cast<int32_t>(seAttenuation));
}
