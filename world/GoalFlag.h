#pragma once
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "platform/GpuDevice.h"
#include "render/HLSLObject.h"
#include "world/GoalFlagGeometry.h"

#include <memory>

// The waving pennant on its pole that marks the goal. One for the whole run; the goal point makes
// it its child one unit up, so it always stands on the current goal.
class GoalFlag : public HLSLObject, public GameObject, public Transform {
public:
    // Unparented at position (the origin when absent), in its rest shape.
    explicit GoalFlag(const Vector3* position = nullptr);
    ~GoalFlag() override;

    void SetEffectParameters(Effect* drawing) override;
    // The 11 quads: pennant textures through "tex_Diffuse" of the drawing effect, or on texture
    // stage 0 when there is none.
    bool Draw(Effect* drawing) override;

    // One wave step and the vertex buffer rewritten, in every phase.
    void EventTick(float seconds) override;

    std::shared_ptr<GpuVertexBuffer> vertexBuffer;
    std::shared_ptr<GpuIndexBuffer> indexBuffer; // one quad: 0, 1, 2, 2, 1, 3
    Material material;
    GoalFlagVertices vertices;
    float waveAngle = 0.0f; // degrees, 0..355 in steps of 5

    static GoalFlag* Instance;
};
