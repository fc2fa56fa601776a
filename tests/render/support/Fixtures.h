#pragma once
// Files written by tests: .x model text, PNG pictures, and a scratch folder for them.
#include "base/Math.h"
#include "platform/Image.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A quad of the model, corners in drawing order (clockwise seen from the front), one material.
struct XQuad {
    Vector3 corners[4];
    uint32_t material = 0;
};

// DirectX .x text of one mesh made of the quads, with a normal per quad facing −z, corner uvs
// (0,0) (1,0) (1,1) (0,1), the given material colours (r, g, b, a), and, when given, a frame
// placing the mesh.
std::string XModelText(const std::vector<XQuad>& quads, const std::vector<Vector4>& materials,
                       const std::optional<Matrix>& frame = std::nullopt);

// A fresh folder under the system's temporary directory, removed again by the destructor.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    std::string Path(const std::string& name) const { return (root / name).string(); }
    void Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path root;
};

// Saves an A8R8G8B8 image as PNG with alpha.
bool WritePng(const std::string& path, const Image& image);
