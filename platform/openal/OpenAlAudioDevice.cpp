/*
 * Plays PCM sounds through OpenAL and can also render the mix into memory through a loopback
 * device. OpenAudioDevice and OpenLoopbackAudioDevice open an ALCdevice and pass it to
 * WithContext, which makes a context current and wraps both in an OpenAlAudioDevice. CreateVoice
 * then copies samples into a buffer with a source of its own, and the returned voice controls that
 * pair. The al calls work on the current context, so voices must be destroyed before the device
 * that made them.
 */
#include "base/Debug.h"
#include "platform/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace {

// AL_NONE marks a layout outside mono or stereo with 8 or 16 bits; CreateVoice turns it into a
// null voice.
ALenum AlFormat(const PcmFormat& format) {
    if (format.channels == 1 && format.bitsPerSample == 8)
        return AL_FORMAT_MONO8;
    if (format.channels == 1 && format.bitsPerSample == 16)
        return AL_FORMAT_MONO16;
    if (format.channels == 2 && format.bitsPerSample == 8)
        return AL_FORMAT_STEREO8;
    if (format.channels == 2 && format.bitsPerSample == 16)
        return AL_FORMAT_STEREO16;
    return AL_NONE;
}

// Owns one buffer and the one source that plays it, and frees both.
class OpenAlVoice : public AudioVoice {
public:
    OpenAlVoice(ALuint buffer, ALuint source) : buffer(buffer), source(source) {}
    ~OpenAlVoice() override {
        alSourceStop(source);
        // The source goes first, because OpenAL refuses to delete a buffer that is still attached
        // to a source.
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
    }

    void Play(bool looping) override {
        alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        // alSourcePlay would restart a playing source from its first sample.
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // A paused source resumes, while a new or finished one starts from the beginning.
        if (state != AL_PLAYING)
            alSourcePlay(source);
    }
    // Pausing keeps the position, so the next Play resumes where this left off.
    void Stop() override { alSourcePause(source); }
    void Rewind() override { alSourcei(source, AL_SAMPLE_OFFSET, 0); }
    void SetAttenuation(int32_t hundredthsOfDecibel) override {
        alSourcef(source, AL_GAIN, GainFromAttenuation(hundredthsOfDecibel));
    }

private:
    ALuint buffer;
    ALuint source;
};

class OpenAlAudioDevice : public AudioDevice {
public:
    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device(device), context(context) {}
    // Takes things down in reverse: a current context should not be destroyed, and a device cannot
    // close while it has contexts.
    ~OpenAlAudioDevice() override {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    std::unique_ptr<AudioVoice> CreateVoice(const PcmFormat& format,
                                            std::span<const uint8_t> samples) override {
        ALenum alFormat = AlFormat(format);
        size_t frameBytes = size_t{format.channels} * format.bitsPerSample / 8;
        // This check also protects the remainder below: an accepted format has a frame of at least
        // 1 byte. Stereo at 16 bits gives 2 * 16 / 8 = 4, so 10 bytes of samples are cut to 8.
        if (alFormat == AL_NONE || format.samplesPerSecond == 0)
            return nullptr;
        // The mixer takes whole frames only; a trailing partial frame is dropped.
        size_t bytes = samples.size() - samples.size() % frameBytes;
        if (bytes == 0)
            return nullptr;

        // Drops an error left by earlier calls, so the next check concerns alGenBuffers alone.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            return nullptr;
        // OpenAL copies the samples here, so the caller's span need not outlive this call.
        alBufferData(buffer, alFormat, samples.data(), static_cast<ALsizei>(bytes),
                     static_cast<ALsizei>(format.samplesPerSecond));
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return nullptr;
        }
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            // No voice owns the buffer yet, so each failure from here on has to delete it by hand.
            alDeleteBuffers(1, &buffer);
            return nullptr;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        return std::make_unique<OpenAlVoice>(buffer, source);
    }

    // Works on the listener, so each voice keeps its own gain and sounds as before once unmuted.
    void SetMuted(bool muted) override { alListenerf(AL_GAIN, muted ? 0.0f : 1.0f); }

private:
    ALCdevice* device;
    ALCcontext* context;
};

// Takes the open device over with a current context, or closes it.
std::unique_ptr<OpenAlAudioDevice> WithContext(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        DebugOutput("[ Sound ] the playback device gave no context: running silent\n");
        // The context may exist and still fail to become current, so it is destroyed before its
        // device is closed.
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlAudioDevice>(device, context);
}

} // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        DebugOutput("[ Sound ] no playback device: running silent\n");
        return nullptr;
    }
    return WithContext(device, nullptr);
}

LoopbackAudio OpenLoopbackAudioDevice(uint32_t samplesPerSecond) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        DebugOutput("[ Sound ] the mixer has no loopback device\n");
        // An empty result has a null device and no render function.
        return {};
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // A missing entry point is treated like a device that would not open.
    ALCdevice* device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
    if (!device || !renderSamples) {
        DebugOutput("[ Sound ] the mixer has no loopback device\n");
        return {};
    }
    // Float output is never dithered: silence renders as exact zeros.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 static_cast<ALCint>(samplesPerSecond),
                                 0};
    LoopbackAudio loopback;
    loopback.device = WithContext(device, attributes);
    if (loopback.device) {
        // The captured device pointer is owned by loopback.device, so render must not be called
        // after that is gone. The count is in stereo frames: 960 floats make 480 frames.
        loopback.render = [device, renderSamples](std::span<float> samples) {
            renderSamples(device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
        };
    }
    return loopback;
}
