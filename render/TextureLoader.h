#pragma once
#include "platform/GpuDevice.h"

#include <memory>
#include <optional>
#include <string>

// Textures from image files: PNG (and the other formats the image library reads) or DDS, told
// apart by their content. Every one gets a full mip chain. Null when the file cannot be read.

// The texels of a texture from a file, resampled to width × height (0 keeps the file's size on that
// axis), with its mip chain; nothing touches the GPU, so any thread may call it.
std::optional<TextureData> ReadTextureFile(const std::string& path, uint32_t width, uint32_t height);

// At the file's own size.
std::shared_ptr<GpuTexture> CreateTextureFromFile(const std::string& path);
// Resampled to width × height; 0 keeps the file's size on that axis.
std::shared_ptr<GpuTexture> CreateTextureFromFileEx(const std::string& path, uint32_t width, uint32_t height);
// A cube map from a DDS file holding all six faces.
std::shared_ptr<GpuTexture> CreateCubeTextureFromFile(const std::string& path);
