#pragma once
// A catalogue pattern resolved into what a box or model actor draws with: file paths under the
// resource folders and a colour with every component in 0..1.
#include "base/Math.h"
#include "storage/ActorType.h"
#include "storage/PiboActorPatternDataByte.h"

#include <array>
#include <string>
#include <string_view>

class GpuTexture;

inline const std::string resourcesFolder = "resources/";
inline const std::string texturesFolder = "textures/";
inline const std::string modelsFolder = "x/";

struct ActorEntry {
    char id[32] = {};
    ActorType type = ActorType::CUBE;
    CubeType cubeType = CubeType::COLORED;
    std::array<std::string, 6> texturePaths; // per box face; empty: no texture
    std::string modelPath;
    std::string modelTexturePath;
    Vector4 color;
};

// Face paths: a COLORED pattern without a first texture gets the plain wood on face 0 (the box
// repeats face 0 on the others); a TEXTURED one without it gets none. Faces the pattern leaves
// empty copy face 0.
ActorEntry ResolveActorEntry(const PiboActorPatternDataByte& pattern);

// The catalogue's pattern for id, resolved; an id the catalogue lacks (or no catalogue) resolves
// the all-zero pattern.
ActorEntry ResolveActorEntry(std::string_view id);

// The texture registry's texture for path; null without a registry or when it cannot be loaded.
GpuTexture* FindTexture(const std::string& path);
