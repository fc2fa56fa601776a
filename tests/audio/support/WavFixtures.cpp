/*
 * Builds WAV files in memory from the inside out and writes them to scratch folders for the audio
 * tests. Samples become a chunk, chunks become a RIFF body, and each layer derives its size field
 * from the bytes it wraps. Nothing checks that the fields agree, so tests can also build malformed
 * files.
 */
#include "WavFixtures.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <unistd.h>

void AppendU16(Bytes& bytes, uint16_t value) {
    // Low byte first, as RIFF requires on any host: 0x1234 becomes 34 12.
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendU32(Bytes& bytes, uint32_t value) {
    AppendU16(bytes, static_cast<uint16_t>(value));
    AppendU16(bytes, static_cast<uint16_t>(value >> 16));
}

Bytes Chunk(std::string_view id, const Bytes& payload, int64_t declaredSize) {
    Bytes chunk(id.begin(), id.end());
    // Any negative size means the payload's real length; 0 counts as an override.
    AppendU32(chunk, static_cast<uint32_t>(declaredSize >= 0 ? declaredSize : int64_t(payload.size())));
    chunk.insert(chunk.end(), payload.begin(), payload.end());
    // Chunks are padded to an even length, and the pad is not counted in the size field: 3 bytes
    // declare 3 but take 4.
    if (payload.size() % 2)
        chunk.push_back(0);
    return chunk;
}

Bytes Riff(std::string_view form, std::initializer_list<Bytes> chunks) {
    Bytes body(form.begin(), form.end());
    for (const Bytes& chunk : chunks)
        body.insert(body.end(), chunk.begin(), chunk.end());
    Bytes riff{'R', 'I', 'F', 'F'};
    AppendU32(riff, static_cast<uint32_t>(body.size()));
    riff.insert(riff.end(), body.begin(), body.end());
    return riff;
}

Bytes FmtChunk(uint16_t formatTag, uint16_t channels, uint32_t samplesPerSecond, uint16_t bitsPerSample,
               bool withExtraSize) {
    // Bytes per frame: 2 channels of 16 bits give 4.
    uint16_t blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
    Bytes fmt;
    AppendU16(fmt, formatTag);
    AppendU16(fmt, channels);
    AppendU32(fmt, samplesPerSecond);
    AppendU32(fmt, samplesPerSecond * blockAlign);
    AppendU16(fmt, blockAlign);
    AppendU16(fmt, bitsPerSample);
    if (withExtraSize)
        AppendU16(fmt, 0);
    return Chunk("fmt ", fmt);
}

Bytes PcmWav(uint16_t channels, uint32_t samplesPerSecond, uint16_t bitsPerSample, const Bytes& samples) {
    return Riff("WAVE", {FmtChunk(1, channels, samplesPerSecond, bitsPerSample), Chunk("data", samples)});
}

Bytes Sine16(size_t frames, int16_t amplitude, size_t period) {
    Bytes samples;
    for (size_t i = 0; i < frames; ++i) {
        // Taking the remainder first makes each cycle repeat exactly. With a period of 100, frame
        // 25 is the positive peak.
        double phase = 2 * std::numbers::pi * static_cast<double>(i % period) / static_cast<double>(period);
        AppendU16(samples,
                  static_cast<uint16_t>(static_cast<int16_t>(std::lround(amplitude * std::sin(phase)))));
    }
    return samples;
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

ScratchFolder::ScratchFolder() {
    static int made = 0;
    path = std::filesystem::temp_directory_path() /
           ("pibo-audio-" + std::to_string(getpid()) + "-" + std::to_string(made++));
    // A process number can come round again, so leftovers of an earlier run are cleared first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
