#pragma once
// A white crate on the board, lit like the actors by the sky's light colour; opaque, so the sky
// must stay behind it.
#include "render/HLSL.h"
#include "render/LightColor.h"
#include "render/Meshes.h"

class Crate : public HLSLObject {
public:
    explicit Crate(Meshes& meshes) : meshes(meshes) { AttachEffect("ACTOR"); }
    void SetEffectParameters(Effect* drawing) override {
        SetCameraMatrices();
        drawing->SetMatrix("mat_LocalWorld", MatrixScaling(6, 6, 6) * MatrixTranslation(0, 3, 0));
        drawing->SetVector("mulColor", {1, 1, 1, 1});
        drawing->SetVector("lightColor", GlobalLightColor());
    }
    bool Draw(Effect* drawing) override {
        for (uint32_t face = 0; face < 6; ++face) {
            drawing->SetTexture("tex_Diffuse", nullptr);
            drawing->CommitChanges();
            meshes.boxMesh->DrawSubset(face);
        }
        return true;
    }
    Meshes& meshes;
};
