#pragma once
#include "world/Actor.h"
#include "world/ActorEntry.h"

class GpuTexture;

// A model loaded from a .x file; it collides through the convex hull of its mesh once that is built.
class XModel : public virtual Actor {
public:
    // A user of its model file in the mesh registry until destroyed.
    XModel(const Matrix* localMatrix, Transform* parent, std::string_view name);
    ~XModel() override;

    // Common parameters, "mulColor" = the colour and "tex_Diffuse" = the model texture.
    void SetEffectParameters(Effect* drawing) override;
    // Every material subset of the model (loaded on first draw). Nothing while inactive.
    bool Draw(Effect* drawing) override;
    // The hull test; no contact while inactive or until the hull is ready.
    SphereContact ContactAt(const Matrix& placed, const Vector3& center, float radius) override;
    ActorType GetActorType() const override { return ActorType::X_MODEL; }

    ActorEntry entry;
    GpuTexture* modelTexture = nullptr; // owned by the texture registry
};
