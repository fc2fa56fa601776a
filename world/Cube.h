#pragma once
#include "world/Actor.h"
#include "world/ActorEntry.h"

#include <array>

class GpuTexture;

// A box: the shared unit box mesh, one texture per face, tinted by its catalogue colour.
class Cube : public virtual Actor {
public:
    Cube(const Matrix* localMatrix, Transform* parent, std::string_view name);

    // Common parameters, then "mulColor": the colour, 1.2 times brighter for a COLORED box.
    void SetEffectParameters(Effect* drawing) override;
    // The six faces, each with its texture when an effect draws it. Nothing while inactive or hidden.
    bool Draw(Effect* drawing) override;
    ActorType GetActorType() const override { return ActorType::CUBE; }

    ActorEntry entry;
    std::array<GpuTexture*, 6> faceTextures{}; // owned by the texture registry; may be null
};
