#pragma once
#include "platform/GpuDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Image files loaded once and shared by path text: the same text always gives the same texture,
// and a path that failed is never tried again.
class Textures {
public:
    Textures();
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    // The registry keeps the texture; null when the file cannot be loaded.
    GpuTexture* Get(std::string path);

    std::map<std::string, std::shared_ptr<GpuTexture>> textures;
    std::vector<std::string> failedPaths;

    // The current registry, or null.
    static inline Textures* Instance = nullptr;
};
