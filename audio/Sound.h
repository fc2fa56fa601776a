#pragma once
#include "platform/AudioDevice.h"

#include <array>
#include <filesystem>
#include <memory>

// Music and effects, preloaded from two fixed tables, behind one master volume; music and effects
// each take their own share of it.
class Sound {
public:
    static constexpr int kMusicSlots = 5;
    static constexpr int kEffectSlots = 9;
    // The last music entry is the bare folder: it never loads, so that slot stays empty.
    static constexpr std::array<const char*, kMusicSlots> kMusicFiles{
        "resources/Sound/BGM/Orvane 8bit20.wav",
        "resources/Sound/BGM/Orvane 8bit29.wav",
        "resources/Sound/BGM/Orvane アコースティック52.wav",
        "resources/Sound/BGM/Orvane ヒーリング13.wav",
        "resources/Sound/BGM/",
    };
    static constexpr std::array<const char*, kEffectSlots> kEffectFiles{
        "resources/Sound/SE/Orvane ジングル01.wav",
        "resources/Sound/SE/Orvane ジングル09.wav",
        "resources/Sound/SE/Orvane 効果音 システム35.wav",
        "resources/Sound/SE/Orvane 効果音 システム46.wav",
        "resources/Sound/SE/Orvane 効果音 システム48.wav",
        "resources/Sound/SE/Orvane 効果音 ジングル12.wav",
        "resources/Sound/SE/Orvane 効果音 ワンポイント27.wav",
        "resources/Sound/SE/Orvane 効果音 笛01.wav",
        "resources/Sound/SE/new-record.wav",
    };
    static constexpr int kStageMusic = 1;
    static constexpr int kTitleMusic = 2;
    static constexpr int kCongratulationEffect = 0;
    static constexpr int kStageClearedEffect = 1;
    static constexpr int kSelectEffect = 2;
    static constexpr int kNextStageEffect = 6;
    static constexpr int kTimeUpEffect = 7;
    static constexpr int kNewRecordEffect = 8;

    // Attenuations in hundredths of a decibel.
    static constexpr float kSilence = -10000;
    static constexpr float kQuietest = -8000;
    static constexpr float kLoudest = -1000;
    static constexpr float kDefaultVolume = 0.7f;

    // The one instance the game runs with; set by Init.
    static Sound* Instance;

    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound();

    // Opens the default playback device and loads both tables from the working directory.
    Sound* Init();
    // The same on a given device (null: silent) with the tables under `root`.
    Sound* Init(std::unique_ptr<AudioDevice> device, const std::filesystem::path& root);

    // Loops music `index` from its current position; a piece already playing keeps playing.
    void PlayMusic(int index);
    // Plays effect `index` once.
    void PlaySE(int index);
    // Stops every music piece and rewinds it to its start; effects play on.
    void StopMusic();
    // Master volume in 0..1 for every buffer.
    void SetVolume(float volume);
    // One hundredth of the master volume up or down, kept within 0..1.
    void StepVolume(bool up);
    // The shares of the master volume in 0..1 that music and effects play at. A share multiplies the
    // master before the master's curve, so at 1 both sound as the master alone and at 0 as silence.
    void SetPartVolumes(float music, float effects);
    // Heard only while the window has the focus: without it music and effects play on silently.
    void FollowFocus(bool hasFocus);

    float Volume() const { return volume; }
    float BgmAttenuation() const { return bgmAttenuation; }
    float SeAttenuation() const { return seAttenuation; }
    bool HasMusic(int index) const { return Slot(bgm, index) != nullptr; }
    bool HasEffect(int index) const { return Slot(se, index) != nullptr; }

private:
    template <size_t N>
    static AudioVoice* Slot(const std::array<std::unique_ptr<AudioVoice>, N>& slots, int index) {
        return index >= 0 && static_cast<size_t>(index) < N ? slots[index].get() : nullptr;
    }
    template <size_t N>
    void LoadTable(const std::array<const char*, N>& files, const std::filesystem::path& root,
                   std::array<std::unique_ptr<AudioVoice>, N>& slots);
    void ApplyVolume();

    float volume = 0;
    float musicPart = 1;
    float effectsPart = 1;
    float bgmAttenuation = 0;
    float seAttenuation = 0;
    // Declared before the voices so that they are released before the device.
    std::unique_ptr<AudioDevice> device;
    std::array<std::unique_ptr<AudioVoice>, kMusicSlots> bgm;
    std::array<std::unique_ptr<AudioVoice>, kEffectSlots> se;
};
