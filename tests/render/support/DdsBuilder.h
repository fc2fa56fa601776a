#pragma once
// Writes DDS files byte by byte for tests.
#include <cstdint>
#include <string>
#include <vector>

struct DdsPixelFormat {
    uint32_t flags = 0;
    uint32_t fourCC = 0;
    uint32_t bitCount = 0;
    uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

constexpr uint32_t kDdsFourCC = 0x4, kDdsRgb = 0x40, kDdsAlphaPixels = 0x1, kDdsLuminance = 0x20000;
constexpr uint32_t kDdsCubeAllFaces = 0x200 | 0xFC00;

uint32_t DdsCode(const char (&code)[5]);
DdsPixelFormat DdsArgb8();
DdsPixelFormat DdsCompressed(const char (&code)[5]);

// Header for width × height with the given mip count (0: no mip count flag) and caps2; payload
// bytes are appended by the caller.
std::vector<uint8_t> DdsHeader(uint32_t width, uint32_t height, uint32_t mipCount,
                               const DdsPixelFormat& format, uint32_t caps2 = 0);
void AppendU32(std::vector<uint8_t>& bytes, uint32_t value);
void AppendU16(std::vector<uint8_t>& bytes, uint16_t value);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
