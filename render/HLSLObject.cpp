/*
 * Keeps a drawable in the object list of at most one effect and gives that effect the device's
 * camera matrices.
 */
#include "render/HLSLObject.h"

#include "render/HLSL.h"

#include <algorithm>

HLSLObject::~HLSLObject() {
    if (attachedTo != nullptr) {
        std::erase(attachedTo->objects, this);
    }
}

void HLSLObject::InitEffect(Effect*) {}

void HLSLObject::AttachEffect(const std::string& key) {
    // The lookup comes first, so an unknown key leaves an earlier attachment untouched.
    HLSL* found = HLSL::Find(key);
    if (found == nullptr) {
        return;
    }
    // Leaving the old list first means that attaching again to the same effect adds no duplicate
    // entry.
    if (attachedTo != nullptr) {
        std::erase(attachedTo->objects, this);
    }
    found->objects.push_back(this);
    attachedTo = found;
    effect = found->effect.get();
}

void HLSLObject::SetCameraMatrices() {
    matWorld = Matrix::Identity();
    matView = GetDevice().GetTransform(TransformKind::View);
    matProj = GetDevice().GetTransform(TransformKind::Projection);
    if (effect != nullptr) {
        effect->SetMatrix("mat_World", matWorld);
        effect->SetMatrix("mat_View", matView);
        effect->SetMatrix("mat_Proj", matProj);
    }
}
