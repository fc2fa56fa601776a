/*
 * Draws and collides a model named by an actor entry. The constructor resolves the entry and
 * registers as a user of its model file, Draw and ContactAt look the model up by that same path,
 * and the destructor gives the registration back.
 */
#include "world/XModel.h"

#include "render/Effect.h"
#include "render/Meshes.h"
#include "world/HullContact.h"

// Actor is a virtual base, built by the most derived class, so the entry is resolved from the name
// Actor holds, not from the parameter.
XModel::XModel(const Matrix* localMatrix, Transform* parent, std::string_view name)
    : Actor(localMatrix, parent, name), entry(ResolveActorEntry(this->name)) {
    if (!entry.modelTexturePath.empty()) {
        modelTexture = FindTexture(entry.modelTexturePath);
    }
    if (!entry.modelPath.empty() && Meshes::Instance != nullptr) {
        Meshes::Instance->AddUser(entry.modelPath);
    }
}

XModel::~XModel() {
    // entry.modelPath must still be the path that was given to AddUser.
    if (!entry.modelPath.empty() && Meshes::Instance != nullptr) {
        Meshes::Instance->RemoveUser(entry.modelPath);
    }
}

void XModel::SetEffectParameters(Effect* drawing) {
    Actor::SetEffectParameters(drawing);
    mulColor = entry.color;
    drawing->SetVector("mulColor", mulColor);
    drawing->SetTexture("tex_Diffuse", modelTexture);
}

bool XModel::Draw(Effect*) {
    if (!inactive && !entry.modelPath.empty() && Meshes::Instance != nullptr) {
        Meshes::Instance->Draw(entry.modelPath);
    }
    return true;
}

SphereContact XModel::ContactAt(const Matrix& placed, const Vector3& center, float radius) {
    if (inactive || entry.modelPath.empty() || Meshes::Instance == nullptr) {
        return {};
    }
    const HullJob* hull = Meshes::Instance->CollisionHull(entry.modelPath);
    if (hull == nullptr) {
        return {};
    }
    return TestSphereAgainstHull(*hull, placed, center, radius);
}
