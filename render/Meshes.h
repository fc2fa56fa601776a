#pragma once
#include "base/ConvexHull.h"
#include "platform/ModelLoader.h"
#include "render/Mesh.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A loaded .x model: its mesh (subset i drawn with material i) and materials.
struct MeshEntry {
    std::string pathText; // what the path said when it was loaded
    std::unique_ptr<Mesh> mesh;
    std::vector<ModelMaterial> materials;
    uint32_t materialCount = 0;
};

// The unit box every box actor draws, and .x models loaded on first draw, each with a convex hull
// computed by a worker thread of its own.
//
// Models are keyed by the address of their path text, not its content: two actors naming one
// file through their own strings get their own entries. Each entry also keeps the text, and an
// address that now holds a different text (a freed path whose memory was reused) is treated as
// a new path, so it never finds the entry of another model.
class Meshes {
public:
    Meshes();
    ~Meshes();
    Meshes(const Meshes&) = delete;
    Meshes& operator=(const Meshes&) = delete;

    // The 24-vertex, six-subset unit box: subset f is face f (−z, +z, +x, −x, +y, −y).
    void BuildBoxMesh();

    // Draws every material subset of the model, loading it first; false when it cannot be
    // loaded, now and on every later call (the file is not tried again).
    bool Draw(const char* path);

    // The finished hull of a loaded model; null while it is being computed, when it failed, or
    // when the model was never loaded.
    HullJob* GetConvexHull(const char* path);
    // The hull the ball collides with: the model is loaded if it is not yet, and its worker waited
    // for, so the tick in which a model starts to collide never depends on how fast a thread ran
    // or on when the model was first drawn. Null when the model cannot be loaded or has no hull.
    HullJob* CollisionHull(const char* path);

    std::unique_ptr<Mesh> boxMesh;

    struct FailedPath {
        const char* path;
        std::string text;
    };
    std::vector<FailedPath> failedPaths;
    std::map<const char*, MeshEntry> meshes;
    std::map<const char*, std::unique_ptr<HullJob>> hullJobs;

    // The registry the game draws with, or null.
    static inline Meshes* Instance = nullptr;

private:
    // Loads the model unless it is loaded or has failed before; false when it is not there to use.
    bool EnsureLoaded(const char* path);
    bool Load(const char* path);
    // Drops what is kept under path when the text there is no longer the text it was kept for.
    void ForgetReusedAddress(const char* path);

    // What was kept for freed paths; the hull workers are joined at exit like the others.
    std::vector<MeshEntry> retiredMeshes;
    std::vector<std::unique_ptr<HullJob>> retiredJobs;
};

// A mesh of the model's triangles, subset i drawing the triangles of material i; null when the
// device cannot make the buffers.
std::unique_ptr<Mesh> CreateModelMesh(const ModelData& model);

// The box's vertices and indices as the box mesh holds them (before attribute sorting).
extern const PositionNormalUvVertex kBoxVertices[24];
extern const uint16_t kBoxIndices[36];
