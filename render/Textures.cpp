/*
 * Caches loaded textures and remembers failures, both keyed by the exact path text. Get checks the
 * failed list, then the map, and only then loads the file.
 */
#include "render/Textures.h"

#include "base/Debug.h"
#include "render/TextureLoader.h"

#include <algorithm>

Textures::Textures() {
    Instance = this;
}

Textures::~Textures() {
    // A registry built later may already have taken over Instance; it must stay in place.
    if (Instance == this) {
        Instance = nullptr;
    }
}

GpuTexture* Textures::Get(std::string path) {
    if (std::find(failedPaths.begin(), failedPaths.end(), path) != failedPaths.end()) {
        return nullptr;
    }
    if (const auto found = textures.find(path); found != textures.end()) {
        return found->second.get();
    }
    std::shared_ptr<GpuTexture> texture = CreateTextureFromFile(path);
    if (!texture) {
        // The caller draws untextured; say which file it was, once.
        DebugPrint("[ Textures ] {}: cannot be loaded\n", path);
        failedPaths.push_back(std::move(path));
        return nullptr;
    }
    // Read before the move below leaves texture empty.
    GpuTexture* handle = texture.get();
    textures.emplace(std::move(path), std::move(texture));
    return handle;
}
