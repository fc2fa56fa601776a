#pragma once
#include "base/Math.h"
#include "engine/GameObject.h"
#include "platform/GpuDevice.h"
#include "render/HLSLObject.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// A uniformly distributed integer in [low, high], from an engine seeded once per thread by the system.
int32_t RandomInt(int32_t low, int32_t high);

// One paper shower: pieces of coloured paper that fly out on a circle, tumble, rise briefly and
// fall. A burst whose pieces are all below the floor gives back its resources and stays dormant.
// Attached to the "PIBO" effect, and drawn once more with "ACTOR" in the draw pass.
class Particle : public HLSLObject, public GameObject {
public:
    // Builds a quad for each of the pieces, each showing one colour of the strip; nothing is placed
    // until Emit.
    explicit Particle(uint64_t pieces);
    ~Particle() override;

    // Every piece back at origin + (0, 3, 0), about to rise.
    void Emit();
    // Gives back the buffers and the texture; the burst draws nothing from then on.
    void Release();

    void SetEffectParameters(Effect* drawing) override;
    // False once released (a list draw stops after this burst).
    bool Draw(Effect* drawing) override;

    void EventDraw() override;
    // One motion step, then the release once no piece is left to show; frozen while the pause menu
    // or its settings are open.
    void EventTick(float seconds) override;

    // Pieces below this height are gone.
    static constexpr float kFloor = -20.0f;

    std::vector<std::shared_ptr<GpuVertexBuffer>> vertexBuffers; // one per piece that has its quad
    std::vector<std::shared_ptr<GpuIndexBuffer>> indexBuffers;
    std::vector<Vector3> positions;
    std::vector<Vector3> rotations; // about x, y, z
    std::vector<float> speeds;      // outward
    std::vector<float> fallSpeeds;  // downward per tick; negative rises
    uint64_t count = 0;             // pieces; 0 once released
    Vector3 origin{-1, -1, -1};     // set by the creator before Emit
    bool released = false;

    // Every burst ever made, in creation order, not owned.
    static inline std::vector<Particle*> Bursts;
    // Stops every burst at once (retry, next stage, back to the title).
    static void ReleaseAll();

private:
    void BuildPieces();
    // The pieces that have their quad, up to the placed ones.
    size_t DrawablePieces() const { return std::min(vertexBuffers.size(), positions.size()); }
    bool AnyPieceAboveTheFloor() const;
};
