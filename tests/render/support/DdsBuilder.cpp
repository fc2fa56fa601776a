/*
 * Builds DDS files in memory for tests. A pixel format goes into DdsHeader, which appends the
 * header value by value in little-endian order; the caller then appends the texels to the same
 * vector and hands it to WriteFile.
 */
#include "render/support/DdsBuilder.h"

#include <fstream>

// The first letter lands in the lowest byte, so AppendU32 writes the code in reading order. The
// array size of 5 admits only four letters and the terminator, and the uint8_t casts keep a
// negative char from spreading into the higher bytes.
uint32_t DdsCode(const char (&code)[5]) {
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
           uint32_t(uint8_t(code[3])) << 24;
}

DdsPixelFormat DdsArgb8() {
    return {kDdsRgb | kDdsAlphaPixels, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
}

DdsPixelFormat DdsCompressed(const char (&code)[5]) {
    return {kDdsFourCC, DdsCode(code), 0, 0, 0, 0, 0};
}

void AppendU32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        bytes.push_back(uint8_t(value >> (8 * k)));
    }
}

void AppendU16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

// The result is 128 bytes: four for the magic and 124 for the header, whose size field counts
// itself but not the magic. Height comes before width, and the order of all the appends is the
// file layout.
std::vector<uint8_t> DdsHeader(uint32_t width, uint32_t height, uint32_t mipCount,
                               const DdsPixelFormat& format, uint32_t caps2) {
    std::vector<uint8_t> bytes;
    AppendU32(bytes, DdsCode("DDS "));
    AppendU32(bytes, 124);
    AppendU32(bytes, 0x1007 | (mipCount > 0 ? 0x20000 : 0));
    AppendU32(bytes, height);
    AppendU32(bytes, width);
    AppendU32(bytes, 0);
    AppendU32(bytes, 0);
    AppendU32(bytes, mipCount);
    for (int i = 0; i < 11; ++i) {
        AppendU32(bytes, 0);
    }
    AppendU32(bytes, 32);
    AppendU32(bytes, format.flags);
    AppendU32(bytes, format.fourCC);
    AppendU32(bytes, format.bitCount);
    AppendU32(bytes, format.red);
    AppendU32(bytes, format.green);
    AppendU32(bytes, format.blue);
    AppendU32(bytes, format.alpha);
    AppendU32(bytes, 0x1000);
    AppendU32(bytes, caps2);
    AppendU32(bytes, 0);
    AppendU32(bytes, 0);
    AppendU32(bytes, 0);
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
