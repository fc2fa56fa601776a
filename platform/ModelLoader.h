#pragma once
#include "platform/GpuDevice.h"

#include <optional>
#include <string>
#include <vector>

struct ModelMaterial {
    Material material;
    std::string textureFile; // as the file names it; may be empty
};

// Triangles of one material: indices [firstIndex, firstIndex + indexCount) into the model's
// index list, all of them within [firstVertex, firstVertex + vertexCount).
struct ModelSubset {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

// A model flattened into one vertex list, in the file's own coordinates and winding, with one
// subset per material in the file's material order.
struct ModelData {
    std::vector<PositionNormalUvVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<ModelMaterial> materials;
    std::vector<ModelSubset> subsets; // subsets[i] uses materials[i]
};

// Loads a DirectX .x model (or anything else the importer reads); empty, with the importer's
// reason in error, when it cannot be read or holds no triangles.
std::optional<ModelData> LoadModelFile(const std::string& path, std::string& error);
