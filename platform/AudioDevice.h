#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

// Layout of interleaved integer PCM samples.
struct PcmFormat {
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint16_t bitsPerSample = 0;
};

// One preloaded sound on the mixer, played once or looping.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;
    // Plays from the current position; a voice that is already playing keeps playing.
    virtual void Play(bool looping) = 0;
    // Halts and keeps the position.
    virtual void Stop() = 0;
    // Moves the position back to the first sample.
    virtual void Rewind() = 0;
    // Hundredths of a decibel below full level; -10000 is silence.
    virtual void SetAttenuation(int32_t hundredthsOfDecibel) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Copies the samples into a new voice; null when the mixer refuses the format or the data.
    virtual std::unique_ptr<AudioVoice> CreateVoice(const PcmFormat& format,
                                                    std::span<const uint8_t> samples) = 0;
    // Silences the whole mix, or lets it be heard again; voices keep playing meanwhile.
    virtual void SetMuted(bool muted) = 0;
};

// The default playback device; null when the machine has none (the game then runs silent).
std::unique_ptr<AudioDevice> OpenAudioDevice();

// A device that mixes only when asked instead of on the sound card's clock, so a test hears exactly
// what a span of time sounds like without waiting for it.
struct LoopbackAudio {
    std::unique_ptr<AudioDevice> device; // null when the mixer offers no loopback
    // Mixes the next samples.size() / 2 frames as interleaved stereo floats. Valid while device lives.
    std::function<void(std::span<float> samples)> render;
};
LoopbackAudio OpenLoopbackAudioDevice(uint32_t samplesPerSecond);

// Linear amplitude factor of an attenuation in hundredths of a decibel; -100 dB and below is silence
// (0), which some mixers do not make of the tiny gain it would otherwise be.
float GainFromAttenuation(int32_t hundredthsOfDecibel);
