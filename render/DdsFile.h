#pragma once
#include "platform/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The pictures of a DDS file, decoded to A8R8G8B8. A plain texture has one face, a cube map six
// in the order +x, −x, +y, −y, +z, −z; each face holds its mip levels, largest first.
struct DdsFile {
    bool cube = false;
    std::vector<std::vector<Image>> faces;
};

// Reads uncompressed (bit-mask described RGB, luminance, alpha) and DXT1/DXT3/DXT5 files.
// Empty, with the reason in error, for anything malformed, truncated or unsupported.
std::optional<DdsFile> ParseDds(std::span<const uint8_t> bytes, std::string& error);
std::optional<DdsFile> LoadDdsFile(const std::string& path, std::string& error);
