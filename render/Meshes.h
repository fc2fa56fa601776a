#pragma once
#include "base/ConvexHull.h"
#include "platform/ModelLoader.h"
#include "render/Mesh.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A loaded .x model: its mesh (subset i drawn with material i) and materials.
struct MeshEntry {
    std::unique_ptr<Mesh> mesh;
    std::vector<ModelMaterial> materials;
    uint32_t materialCount = 0;
};

// The unit box every box actor draws, and .x models loaded on first draw: one mesh and one convex
// hull (computed by a worker thread) per file, whichever actors name it. Actors say when they start
// and stop using a file, and the last one to stop frees its mesh and hull.
class Meshes {
public:
    Meshes();
    ~Meshes();
    Meshes(const Meshes&) = delete;
    Meshes& operator=(const Meshes&) = delete;

    // The 24-vertex, six-subset unit box: subset f is face f (−z, +z, +x, −x, +y, −y).
    void BuildBoxMesh();

    // One more or one fewer actor uses the file. When none does, its mesh and hull go (waiting for
    // a hull still being computed); a path nobody added is ignored.
    void AddUser(std::string_view path);
    void RemoveUser(std::string_view path);

    // Draws every material subset of the model, loading it first; false when it cannot be
    // loaded, now and on every later call (the file is not tried again).
    bool Draw(std::string_view path);

    // The finished hull of a loaded model; null while it is being computed, when it failed, or
    // when the model was never loaded.
    HullJob* GetConvexHull(std::string_view path);
    // The hull the ball collides with: the model is loaded if it is not yet, and its worker waited
    // for, so the tick in which a model starts to collide never depends on how fast a thread ran
    // or on when the model was first drawn. Null when the model cannot be loaded or has no hull.
    HullJob* CollisionHull(std::string_view path);

    std::unique_ptr<Mesh> boxMesh;

    std::set<std::string, std::less<>> failedPaths;
    std::map<std::string, MeshEntry, std::less<>> meshes;
    std::map<std::string, std::unique_ptr<HullJob>, std::less<>> hullJobs;
    std::map<std::string, uint32_t, std::less<>> users; // actors per file

    // The registry the game draws with, or null.
    static inline Meshes* Instance = nullptr;

private:
    // Loads the model unless it is loaded or has failed before; false when it is not there to use.
    bool EnsureLoaded(std::string_view path);
    bool Load(std::string_view path);
};

// A mesh of the model's triangles, subset i drawing the triangles of material i; null when the
// device cannot make the buffers.
std::unique_ptr<Mesh> CreateModelMesh(const ModelData& model);

// The box's vertices and indices as the box mesh holds them (before attribute sorting).
extern const PositionNormalUvVertex kBoxVertices[24];
extern const uint16_t kBoxIndices[36];
