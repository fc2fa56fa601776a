#include "audio/Wav.h"

#include "base/WholeFile.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace {

uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t{ReadU16(p)} | uint32_t{ReadU16(p + 2)} << 16;
}

struct Chunk {
    size_t offset; // of the chunk's data
    uint32_t size;
};

// Looks for chunk `id` among the chunks in [from, end), one after another; on success `from` moves
// past it (with the pad byte of an odd size) so the next search continues behind it.
std::optional<Chunk> FindChunk(std::span<const uint8_t> file, size_t& from, size_t end, std::string_view id) {
    while (end - from >= 8) {
        const uint8_t* header = file.data() + from;
        Chunk chunk{from + 8, ReadU32(header + 4)};
        size_t next = chunk.offset + chunk.size + (chunk.size & 1);
        if (std::memcmp(header, id.data(), 4) == 0) {
            from = next < end ? next : end;
            return chunk;
        }
        if (next >= end)
            break;
        from = next;
    }
    return std::nullopt;
}

} // namespace

bool ParseWav(std::span<const uint8_t> file, WavData& out) {
    // The RIFF chunk of form type "WAVE".
    size_t position = 0;
    std::optional<Chunk> riff;
    while ((riff = FindChunk(file, position, file.size(), "RIFF"))) {
        if (riff->size >= 4 && file.size() - riff->offset >= 4 &&
            std::memcmp(file.data() + riff->offset, "WAVE", 4) == 0)
            break;
    }
    if (!riff)
        return false;
    size_t riffEnd = riff->offset + riff->size;
    if (riffEnd > file.size())
        riffEnd = file.size();
    position = riff->offset + 4;

    std::optional<Chunk> fmt = FindChunk(file, position, riffEnd, "fmt ");
    // A 16-byte chunk is a plain PCM record without the extra-size field.
    if (!fmt || fmt->size < 16 || fmt->offset + fmt->size > riffEnd)
        return false;
    const uint8_t* f = file.data() + fmt->offset;
    WavFormat format{ReadU16(f),
                     ReadU16(f + 2),
                     ReadU32(f + 4),
                     ReadU32(f + 8),
                     ReadU16(f + 12),
                     ReadU16(f + 14),
                     static_cast<uint16_t>(fmt->size >= 18 ? ReadU16(f + 16) : 0)};
    if (format.formatTag != kWavFormatPcm)
        return false;

    std::optional<Chunk> data = FindChunk(file, position, riffEnd, "data");
    if (!data || data->size > riffEnd - data->offset)
        return false;
    const uint8_t* samples = file.data() + data->offset;
    out.format = format;
    out.samples.assign(samples, samples + data->size);
    return true;
}

bool LoadWav(const std::filesystem::path& path, WavData& out) {
    std::vector<uint8_t> file;
    return ReadWholeFile(path, file) == WholeFileRead::Done && ParseWav(file, out);
}
