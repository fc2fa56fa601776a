#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The ways a data file reaches the game damaged: empty, cut inside a record, or overwritten with
// noise. The noise is seeded, so a failing case can be made again byte for byte.
struct DamagedFile {
    std::string kind; // says which damage a failure came from
    std::vector<unsigned char> bytes;
};

inline std::vector<unsigned char> NoiseBytes(size_t size, uint32_t seed) {
    std::mt19937 engine(seed);
    std::vector<unsigned char> bytes(size);
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(engine() & 0xFF);
    }
    return bytes;
}

// Noise records whose byte at `offset` cycles through 0 .. kinds - 1, so that every record passes
// a reader's type test and goes on into the rest of the game.
inline std::vector<unsigned char> TypedNoise(size_t records, size_t recordSize, size_t offset, uint8_t kinds,
                                             uint32_t seed) {
    std::vector<unsigned char> bytes = NoiseBytes(records * recordSize, seed);
    for (size_t record = 0; record < records; ++record) {
        bytes[record * recordSize + offset] = static_cast<unsigned char>(record % kinds);
    }
    return bytes;
}

// Damaged versions of a file of `recordSize`-byte records whose intact bytes are `intact`.
inline std::vector<DamagedFile> DamagedVersions(const std::vector<unsigned char>& intact, size_t recordSize,
                                                uint32_t seed) {
    std::vector<DamagedFile> versions;
    versions.push_back({"empty", {}});
    versions.push_back({"shorter than one record", NoiseBytes(recordSize - 1, seed)});
    if (intact.size() >= recordSize) {
        // The end of the last record lost, as after a copy that stopped early.
        const size_t cut = intact.size() - recordSize / 2;
        versions.push_back({"intact file cut inside its last record",
                            std::vector<unsigned char>(intact.begin(), intact.begin() + cut)});
    }
    versions.push_back({"noise of whole records", NoiseBytes(recordSize * 6, seed + 1)});
    versions.push_back(
        {"noise ending in a partial record", NoiseBytes(recordSize * 3 + recordSize / 3, seed + 2)});
    return versions;
}
