#pragma once
#include "platform/GpuDevice.h"

#include <memory>
#include <string>

// Textures from image files: PNG (and the other formats the image library reads) or DDS, told
// apart by their content. Every one gets a full mip chain. Null when the file cannot be read.

// At the file's own size.
std::shared_ptr<GpuTexture> CreateTextureFromFile(const std::string& path);
// Resampled to width × height; 0 keeps the file's size on that axis.
std::shared_ptr<GpuTexture> CreateTextureFromFileEx(const std::string& path, uint32_t width, uint32_t height);
// A cube map from a DDS file holding all six faces.
std::shared_ptr<GpuTexture> CreateCubeTextureFromFile(const std::string& path);
