#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

// Builders of small RIFF/WAVE files for the loader and the sound system.
using Bytes = std::vector<uint8_t>;

void AppendU16(Bytes& bytes, uint16_t value);
void AppendU32(Bytes& bytes, uint32_t value);
// A chunk with its header; `declaredSize` overrides the size field (for lying headers).
Bytes Chunk(std::string_view id, const Bytes& payload, int64_t declaredSize = -1);
Bytes Riff(std::string_view form, std::initializer_list<Bytes> chunks);
// The "fmt " chunk: 16 bytes, or 18 with the extra-size field.
Bytes FmtChunk(uint16_t formatTag, uint16_t channels, uint32_t samplesPerSecond, uint16_t bitsPerSample,
               bool withExtraSize = false);
Bytes PcmWav(uint16_t channels, uint32_t samplesPerSecond, uint16_t bitsPerSample, const Bytes& samples);
// 16-bit mono sine samples: `frames` frames, `period` frames per cycle.
Bytes Sine16(size_t frames, int16_t amplitude, size_t period);

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
