/*
 * Keeps a record of each voice and a line for each call on it, in place of playing sound. A voice
 * holds only its number and a reference to the log, so the log must outlive the device and its
 * voices.
 */
#include "RecordingAudioDevice.h"

#include <fmt/format.h>

namespace {

class RecordingVoice : public AudioVoice {
public:
    RecordingVoice(AudioLog& log, size_t id) : log(log), id(id) {}
    ~RecordingVoice() override { Record().released = true; }

    void Play(bool looping) override {
        Record().playing = true;
        Record().looping = looping;
        Log(looping ? "play looping" : "play once");
    }
    void Stop() override {
        Record().playing = false;
        Log("stop");
    }
    void Rewind() override {
        Record().position = 0;
        Log("rewind");
    }
    void SetAttenuation(int32_t hundredthsOfDecibel) override {
        Record().attenuation = hundredthsOfDecibel;
        Log(fmt::format("attenuation {}", hundredthsOfDecibel));
    }

private:
    // Looked up anew each time, because creating another voice can move the records and would
    // leave a stored reference dangling.
    VoiceRecord& Record() { return log.voices[id]; }
    void Log(const std::string& call) { log.calls.push_back(fmt::format("{} {}", id, call)); }

    AudioLog& log;
    size_t id;
};

} // namespace

std::unique_ptr<AudioVoice> RecordingAudioDevice::CreateVoice(const PcmFormat& format,
                                                              std::span<const uint8_t> samples) {
    // Refused attempts are counted too, so only one attempt is turned down.
    if (log.attempts++ == log.refuseVoice)
        return nullptr;
    log.voices.push_back({format, {samples.begin(), samples.end()}});
    return std::make_unique<RecordingVoice>(log, log.voices.size() - 1);
}
