/*
 * Resolves the catalogue entry for a box's name once, at construction, and looks up its six face
 * textures then, so drawing only binds pointers already held.
 */
#include "world/Cube.h"

#include "render/Effect.h"
#include "render/Meshes.h"

Cube::Cube(const Matrix* localMatrix, Transform* parent, std::string_view name)
    : Actor(localMatrix, parent, name), entry(ResolveActorEntry(this->name)) {
    const std::string& firstFace = entry.texturePaths[0];
    // Without a path on face 0 the loop is skipped and all six textures stay null.
    if (firstFace.empty()) {
        return;
    }
    for (size_t i = 0; i < faceTextures.size(); ++i) {
        const std::string& path = entry.texturePaths[i].empty() ? firstFace : entry.texturePaths[i];
        faceTextures[i] = FindTexture(path);
    }
}

void Cube::SetEffectParameters(Effect* drawing) {
    Actor::SetEffectParameters(drawing);
    // For a COLORED box a component of 0.5 goes out as 0.6 and one of 1.0 as 1.2; nothing clamps
    // it here.
    mulColor = entry.cubeType == CubeType::COLORED ? entry.color * 1.2f : entry.color;
    drawing->SetVector("mulColor", mulColor);
}

bool Cube::Draw(Effect* drawing) {
    if (inactive || !visible || Meshes::Instance == nullptr || Meshes::Instance->boxMesh == nullptr) {
        return true;
    }
    for (uint32_t face = 0; face < 6; ++face) {
        if (drawing != nullptr) {
            drawing->SetTexture("tex_Diffuse", faceTextures[face]);
            drawing->CommitChanges();
        }
        Meshes::Instance->boxMesh->DrawSubset(face);
    }
    return true;
}
