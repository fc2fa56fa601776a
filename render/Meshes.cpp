/*
 * Holds the box mesh and one mesh and hull per model file, looked up by path. Draw and
 * CollisionHull both go through EnsureLoaded, which loads a file on first need and starts its hull
 * job; GetConvexHull only looks at what is there. AddUser and RemoveUser count the users of a
 * path, and the last removal erases the mesh and the job. A path that failed to load is
 * remembered, and losing its last user does not clear that.
 */
#include "render/Meshes.h"

#include "base/Debug.h"

#include <algorithm>
#include <cstring>

// Four corners per face, seen from outside: top-left, top-right, bottom-left, bottom-right.
const PositionNormalUvVertex kBoxVertices[24] = {
    {{-0.5f, 0.5f, -0.5f}, {0, 0, -1}, {0, 0}},  {{0.5f, 0.5f, -0.5f}, {0, 0, -1}, {1, 0}},
    {{-0.5f, -0.5f, -0.5f}, {0, 0, -1}, {0, 1}}, {{0.5f, -0.5f, -0.5f}, {0, 0, -1}, {1, 1}},

    {{0.5f, 0.5f, 0.5f}, {0, 0, 1}, {0, 0}},     {{-0.5f, 0.5f, 0.5f}, {0, 0, 1}, {1, 0}},
    {{0.5f, -0.5f, 0.5f}, {0, 0, 1}, {0, 1}},    {{-0.5f, -0.5f, 0.5f}, {0, 0, 1}, {1, 1}},

    {{0.5f, 0.5f, -0.5f}, {1, 0, 0}, {0, 0}},    {{0.5f, 0.5f, 0.5f}, {1, 0, 0}, {1, 0}},
    {{0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 1}},   {{0.5f, -0.5f, 0.5f}, {1, 0, 0}, {1, 1}},

    {{-0.5f, 0.5f, 0.5f}, {-1, 0, 0}, {0, 0}},   {{-0.5f, 0.5f, -0.5f}, {-1, 0, 0}, {1, 0}},
    {{-0.5f, -0.5f, 0.5f}, {-1, 0, 0}, {0, 1}},  {{-0.5f, -0.5f, -0.5f}, {-1, 0, 0}, {1, 1}},

    {{-0.5f, 0.5f, 0.5f}, {0, 1, 0}, {0, 0}},    {{0.5f, 0.5f, 0.5f}, {0, 1, 0}, {1, 0}},
    {{-0.5f, 0.5f, -0.5f}, {0, 1, 0}, {0, 1}},   {{0.5f, 0.5f, -0.5f}, {0, 1, 0}, {1, 1}},

    {{-0.5f, -0.5f, -0.5f}, {0, -1, 0}, {0, 0}}, {{0.5f, -0.5f, -0.5f}, {0, -1, 0}, {1, 0}},
    {{-0.5f, -0.5f, 0.5f}, {0, -1, 0}, {0, 1}},  {{0.5f, -0.5f, 0.5f}, {0, -1, 0}, {1, 1}},
};

// Face f: (4f, 4f+1, 4f+2) and (4f+2, 4f+1, 4f+3), clockwise seen from outside.
const uint16_t kBoxIndices[36] = {
    0,  1,  2,  2,  1,  3,  4,  5,  6,  6,  5,  7,  8,  9,  10, 10, 9,  11,
    12, 13, 14, 14, 13, 15, 16, 17, 18, 18, 17, 19, 20, 21, 22, 22, 21, 23,
};

Meshes::Meshes() {
    Instance = this;
}

Meshes::~Meshes() {
    boxMesh.reset();
    meshes.clear();
    DebugPrint("\n {} called. \n", "~Meshes");
    // Waits for hulls still being computed (each gives up after its time limit).
    hullJobs.clear();
    // A registry created later may have taken Instance over, and it must stay in place.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void Meshes::BuildBoxMesh() {
    // Corners are not shared between faces, because each face needs its own normal and texture
    // coordinates: 6 × 4 vertices, 6 × 2 triangles.
    boxMesh = Mesh::Create(12, 24, VertexFormat::PositionNormalUv);
    if (!boxMesh) {
        return;
    }
    if (void* vertices = boxMesh->VertexBuffer()->Lock()) {
        std::memcpy(vertices, kBoxVertices, sizeof(kBoxVertices));
        boxMesh->VertexBuffer()->Unlock();
    }
    if (void* indices = boxMesh->IndexBuffer()->Lock()) {
        // 24 vertices give a 16-bit index buffer, so the uint16_t array can be copied as it is.
        std::memcpy(indices, kBoxIndices, sizeof(kBoxIndices));
        boxMesh->IndexBuffer()->Unlock();
    }
    // The indices have to be in place by now, as unlocking the attributes computes vertex ranges
    // from them.
    uint32_t* attributes = boxMesh->LockAttributeBuffer();
    for (uint32_t face = 0; face < 12; ++face) {
        // Two triangles per face: triangle 7 gets attribute 3, the −x face.
        attributes[face] = face / 2;
    }
    boxMesh->UnlockAttributeBuffer();
    boxMesh->OptimizeAttributeSort();
}

void Meshes::AddUser(std::string_view path) {
    if (const auto found = users.find(path); found != users.end()) {
        ++found->second;
    } else {
        users.emplace(path, 1u);
    }
}

void Meshes::RemoveUser(std::string_view path) {
    const auto found = users.find(path);
    // The count drops as part of this test; only the user that brings it to zero gets past it.
    if (found == users.end() || --found->second > 0) {
        return;
    }
    users.erase(found);
    if (const auto mesh = meshes.find(path); mesh != meshes.end()) {
        meshes.erase(mesh);
    }
    if (const auto job = hullJobs.find(path); job != hullJobs.end()) {
        hullJobs.erase(job);
    }
}

bool Meshes::EnsureLoaded(std::string_view path) {
    if (path.empty() || failedPaths.contains(path)) {
        return false;
    }
    return meshes.contains(path) || Load(path);
}

bool Meshes::Draw(std::string_view path) {
    if (!EnsureLoaded(path)) {
        return false;
    }
    // EnsureLoaded returned true, so the entry exists and find cannot miss.
    MeshEntry& entry = meshes.find(path)->second;
    // Keep the device material as it was: drawables that do not set one must not inherit ours.
    GpuDevice& device = GetDevice();
    const Material before = device.GetMaterial();
    for (uint32_t i = 0; i < entry.materialCount; ++i) {
        device.SetMaterial(entry.materials[i].material);
        entry.mesh->DrawSubset(i);
    }
    device.SetMaterial(before);
    return true;
}

std::unique_ptr<Mesh> CreateModelMesh(const ModelData& model) {
    std::unique_ptr<Mesh> mesh = Mesh::Create(
        uint32_t(model.indices.size() / 3), uint32_t(model.vertices.size()), VertexFormat::PositionNormalUv);
    if (!mesh) {
        return nullptr;
    }
    std::memcpy(mesh->VertexBuffer()->Lock(), model.vertices.data(),
                model.vertices.size() * sizeof(PositionNormalUvVertex));
    mesh->VertexBuffer()->Unlock();
    auto* indices = static_cast<uint8_t*>(mesh->IndexBuffer()->Lock());
    // Create picks the index size from the vertex count, so it is read back from the buffer.
    const uint32_t indexSize = mesh->IndexBuffer()->IndexSize();
    for (size_t i = 0; i < model.indices.size(); ++i) {
        std::memcpy(indices + i * indexSize, &model.indices[i], indexSize); // little-endian low bytes
    }
    mesh->IndexBuffer()->Unlock();
    uint32_t* attributes = mesh->LockAttributeBuffer();
    for (uint32_t s = 0; s < model.subsets.size(); ++s) {
        const ModelSubset& subset = model.subsets[s];
        // Subsets count in indices, attributes in triangles: first index 36 with 12 indices fills
        // triangles 12 to 15. Triangles in no subset keep attribute 0 from Create.
        std::fill_n(attributes + subset.firstIndex / 3, subset.indexCount / 3, s);
    }
    mesh->UnlockAttributeBuffer();
    mesh->OptimizeAttributeSort();
    return mesh;
}

// Runs only for a path that is neither loaded nor failed. A mesh the device could not make counts
// as a failure just like a model that did not load, and nothing is added to meshes or hullJobs
// then.
bool Meshes::Load(std::string_view path) {
    std::string error;
    std::optional<ModelData> model = LoadModelFile(std::string(path), error);
    std::unique_ptr<Mesh> mesh = model ? CreateModelMesh(*model) : nullptr;
    if (!mesh) {
        // The model is left out of the picture and of collision; say why, once.
        DebugPrint("[ Meshes ] {}: cannot be loaded ({})\n", path, model ? "no mesh was made" : error);
        failedPaths.emplace(path);
        return false;
    }

    // The worker gets its own copy of the positions and never touches the device.
    std::vector<Vector3> positions;
    positions.reserve(model->vertices.size());
    for (const PositionNormalUvVertex& vertex : model->vertices) {
        positions.push_back(vertex.position);
    }
    hullJobs.emplace(path, StartHullJob(std::move(positions)));

    MeshEntry entry;
    entry.mesh = std::move(mesh);
    entry.materials = std::move(model->materials);
    // Counted on the entry, since the model's own list has been moved from.
    entry.materialCount = uint32_t(entry.materials.size());
    meshes.emplace(path, std::move(entry));
    return true;
}

HullJob* Meshes::CollisionHull(std::string_view path) {
    if (!EnsureLoaded(path)) {
        return nullptr;
    }
    const auto found = hullJobs.find(path);
    if (found == hullJobs.end()) {
        return nullptr;
    }
    // Blocks the caller until the wait ends; a job that is still not ready afterwards yields null.
    found->second->Wait();
    return found->second->Ready() ? found->second.get() : nullptr;
}

// Neither loads nor waits. The job stays owned by hullJobs, so the pointer is good only until the
// last user of the path is removed.
HullJob* Meshes::GetConvexHull(std::string_view path) {
    if (!meshes.contains(path)) {
        return nullptr;
    }
    const auto found = hullJobs.find(path);
    return found != hullJobs.end() && found->second->Ready() ? found->second.get() : nullptr;
}
