#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// The PCM format record of a WAVE file's "fmt " chunk.
struct WavFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

struct WavData {
    WavFormat format;
    std::vector<uint8_t> samples;
};

inline constexpr uint16_t kWavFormatPcm = 1;

// Reads an uncompressed PCM RIFF/WAVE file whole. False for a missing, malformed, truncated or
// non-PCM file; `out` is then left untouched.
bool LoadWav(const std::filesystem::path& path, WavData& out);
bool ParseWav(std::span<const uint8_t> file, WavData& out);
