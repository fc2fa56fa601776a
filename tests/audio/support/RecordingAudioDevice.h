#pragma once
#include "platform/AudioDevice.h"

#include <string>
#include <vector>

// What a recording device was asked to do.
struct VoiceRecord {
    PcmFormat format;
    std::vector<uint8_t> samples;
    bool playing = false;
    bool looping = false;
    size_t position = 0; // tests move it to stand for playback progress
    int32_t attenuation = 0;
    bool released = false;
};

struct AudioLog {
    std::vector<VoiceRecord> voices; // in creation order
    std::vector<std::string> calls;  // "<voice> <call>", e.g. "2 play looping"
    size_t refuseVoice = SIZE_MAX;   // creation attempt (from 0) that the device turns down
    size_t attempts = 0;
    bool muted = false; // the whole mix is silenced
};

// A mixer without output: keeps every voice's state and every call in an AudioLog.
class RecordingAudioDevice : public AudioDevice {
public:
    explicit RecordingAudioDevice(AudioLog& log) : log(log) {}
    std::unique_ptr<AudioVoice> CreateVoice(const PcmFormat& format,
                                            std::span<const uint8_t> samples) override;
    void SetMuted(bool muted) override { log.muted = muted; }

private:
    AudioLog& log;
};
