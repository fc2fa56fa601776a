/*
 * Draws the goal's flag from one vertex array kept on the CPU and copied whole into a vertex
 * buffer. The constructor fills it with the rest shape, and each tick rebuilds it at the next wave
 * angle and copies it again. Draw then walks the quads, using the same six indices for each and
 * moving only the base vertex.
 */
#include "world/GoalFlag.h"

#include "base/Debug.h"
#include "render/Effect.h"
#include "render/LightColor.h"
#include "world/ActorEntry.h"

#include <cstring>

namespace {

constexpr float kRestPoleBottom = -0.5f;
// Measured from the flag's own origin. Set one unit above the goal, the waving pole ends 0.5 below
// the goal's origin; the first tick lengthens the pole by one unit from its rest shape.
constexpr float kWavingPoleBottom = -1.5f;
// Two triangles sharing the edge 1-2, for corners ordered top left, top right, bottom left, bottom
// right.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

} // namespace

GoalFlag* GoalFlag::Instance = nullptr;

GoalFlag::GoalFlag(const Vector3* position)
    : vertices(BuildGoalFlagVertices(PennantWave{}, kRestPoleBottom)) {
    if (position != nullptr) {
        local = MatrixTranslation(position->x, position->y, position->z);
        UpdateWorldFromLocal();
    }
    Instance = this;
    material.diffuse = {1, 1, 1, 1};
    material.ambient = {1, 1, 1, 1};
    if (HasDevice()) {
        vertexBuffer = GetDevice().CreateVertexBuffer(sizeof(vertices));
        if (vertexBuffer != nullptr) {
            if (void* bytes = vertexBuffer->Lock()) {
                std::memcpy(bytes, vertices.data(), sizeof(vertices));
                vertexBuffer->Unlock();
            }
            indexBuffer = GetDevice().CreateIndexBuffer(sizeof(kQuadIndices), IndexFormat::Index16);
            if (indexBuffer != nullptr) {
                if (void* bytes = indexBuffer->Lock()) {
                    std::memcpy(bytes, kQuadIndices, sizeof(kQuadIndices));
                    indexBuffer->Unlock();
                }
            }
        }
    }
    AttachEffect("ACTOR");
}

GoalFlag::~GoalFlag() {
    // A flag built later takes over Instance, so an older one must not clear it when destroyed.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GoalFlag::SetEffectParameters(Effect* drawing) {
    SetCameraMatrices();
    drawing->SetMatrix("mat_LocalWorld", world);
    drawing->SetVector("vec_LightDirection", {0.5f, 0.4f, -0.5f, 1.0f});
    lightColor = GlobalLightColor();
    drawing->SetVector("lightColor", lightColor);
    mulColor = {1, 1, 1, 1};
    drawing->SetVector("mulColor", mulColor);
}

bool GoalFlag::Draw(Effect* drawing) {
    GpuDevice& device = GetDevice();
    device.SetTransform(TransformKind::World, world);
    device.SetMaterial(material);
    for (int quad = 0; quad < kGoalFlagQuadCount; ++quad) {
        const bool pennant = quad < kGoalFlagPennantQuads;
        if (pennant) {
            device.states.cullMode = CullMode::None; // the pennant shows both sides
        }
        GpuTexture* texture = FindTexture(pennant ? "resources/textures/goal-flag-texture.png"
                                                  : "resources/textures/BaseWood.png");
        if (drawing != nullptr) {
            drawing->SetTexture("tex_Diffuse", texture);
            drawing->CommitChanges();
        } else {
            device.SetTexture(0, pennant ? texture : nullptr);
        }
        device.SetStreamSource(vertexBuffer.get(), sizeof(PositionNormalUvVertex));
        device.SetVertexFormat(VertexFormat::PositionNormalUv);
        device.SetIndices(indexBuffer.get());
        // The base vertex picks the quad: quad 6 starts at vertex 24, so indices 0..3 reach
        // vertices 24..27.
        const bool drawn = device.DrawIndexedPrimitive(PrimitiveType::TriangleList, 4 * quad, 0, 4, 0, 2);
        // Culling goes back on after every quad, so the pole's sides and caps are drawn from
        // outside only.
        device.states.cullMode = CullMode::CounterClockwise;
        if (!drawn) {
            DebugOutput("Draw GoalFlag failed.\n");
        }
    }
    return true;
}

void GoalFlag::EventTick(float) {
    // The angle moves 5 degrees per call whatever the tick's length; 355 is followed by 0, giving
    // a cycle of 72 ticks.
    waveAngle = waveAngle < 355.0f ? waveAngle + 5.0f : 0.0f;
    vertices = BuildGoalFlagVertices(PennantWaveAt(waveAngle), kWavingPoleBottom);
    if (vertexBuffer == nullptr) {
        return;
    }
    if (void* bytes = vertexBuffer->Lock()) {
        std::memcpy(bytes, vertices.data(), sizeof(vertices));
        vertexBuffer->Unlock();
    }
}
