/*
 * Composes the sky's layers into a cube map and draws that map on the screen as a single cube.
 * Update compares the layers with the newest map begun, then either redraws a small map whole or
 * advances a sharp one within a budget of texels. A finished map becomes shown, the one map Draw
 * uses, and replaced textures wait in spares for reuse. Yaw stays out of the comparison: Advance
 * sets it to 0 while drawing and SetEffectParameters applies it on the screen, so turning the sky
 * redraws nothing.
 */
#include "render/SkyCubeMap.h"

#include "render/Camera.h"
#include "render/Effect.h"
#include "render/HLSL.h"
#include "render/SkyBox.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kQuarterTurn = 1.5707964f;
// Below one step of an 8-bit channel, half a pixel's angle at 1080 rows, a hundredth of a unit of
// offset: no change a player could see.
constexpr float kColorStep = 1.0f / 255.0f;
constexpr float kAngleStep = 0.05f;
constexpr float kOffsetStep = 0.01f;
// The drawn cube only carries directions. This one stands behind anything the scene draws and,
// corner to corner, within the camera's far plane (1000).
constexpr float kDrawnEdge = 1000.0f;
constexpr uint32_t kSteps = 6 * SkyCubeMap::kLayerCount;
constexpr size_t kMostSpares = 2;

Vector3 CameraEye() {
    return Camera::Instance != nullptr ? Camera::Instance->eye : Vector3{};
}

bool Apart(float a, float b, float step) {
    return std::fabs(a - b) >= step;
}

// Size and texture are compared exactly; a picture arriving in a layer changes the pointer and so
// counts as a change.
bool Apart(const SkyCubeMap::LayerLook& a, const SkyCubeMap::LayerLook& b) {
    return Apart(a.color.x, b.color.x, kColorStep) || Apart(a.color.y, b.color.y, kColorStep) ||
           Apart(a.color.z, b.color.z, kColorStep) || Apart(a.color.w, b.color.w, kColorStep) ||
           Apart(a.offset.x, b.offset.x, kOffsetStep) || Apart(a.offset.y, b.offset.y, kOffsetStep) ||
           Apart(a.offset.z, b.offset.z, kOffsetStep) || Apart(a.pitch, b.pitch, kAngleStep) ||
           Apart(a.roll, b.roll, kAngleStep) || a.size != b.size || a.texture != b.texture;
}

} // namespace

// A height of 480 gives 512 and 720 gives 1024; 1080 rounds up to 2048 and is cut to 1024, while 0
// ends at the lower bound of 256.
uint32_t SkyFaceSize(uint32_t viewportHeight) {
    return std::clamp(std::bit_ceil(std::max(viewportHeight, 1u)), SkyCubeMap::kMovingFaceSize, 1024u);
}

SkyCubeMap::SkyCubeMap(const std::array<SkyBox*, kLayerCount>& layers) : layers(layers) {}

bool SkyCubeMap::LooksDifferent(const Looks& a, const Looks& b) {
    for (size_t i = 0; i < kLayerCount; ++i) {
        if (Apart(a[i], b[i])) {
            return true;
        }
    }
    return false;
}

SkyCubeMap::Looks SkyCubeMap::CurrentLooks() const {
    Looks looks{};
    for (size_t i = 0; i < kLayerCount; ++i) {
        const SkyBox& layer = *layers[i];
        // A layer faded out draws nothing, whatever else it holds.
        if (layer.mulColor.w > 0.0f) {
            looks[i] = {layer.mulColor, layer.offset, layer.pitch,
                        layer.roll,     layer.size,   layer.texture.get()};
        }
    }
    return looks;
}

SkyCubeMap::Map SkyCubeMap::Begin(uint32_t faceSize, uint32_t clearColor) {
    Map map;
    map.looks = CurrentLooks();
    map.clearColor = clearColor;
    const auto spare = std::find_if(spares.begin(), spares.end(),
                                    [&](const auto& texture) { return texture->Width() == faceSize; });
    if (spare != spares.end()) {
        map.texture = std::move(*spare);
        spares.erase(spare);
    } else {
        map.texture = GetDevice().CreateCubeRenderTarget(faceSize);
    }
    return map;
}

// The newest spare goes to the front, so the resize drops the oldest. An empty map is accepted and
// merely reset.
void SkyCubeMap::Retire(Map& map) {
    if (map.texture != nullptr) {
        spares.insert(spares.begin(), std::move(map.texture));
        spares.resize(std::min(spares.size(), kMostSpares));
    }
    map = Map{};
}

bool SkyCubeMap::Update(HLSL& sky, uint32_t faceSize, uint32_t clearColor) {
    const Map& latest = Composing() ? sharp : shown; // the newest picture begun
    // The comparison is with the looks stored when that map was begun, not with the last frame, so
    // slow drift adds up: a colour moving 0.001 a frame passes 1/255 on the fourth.
    const bool changed = shown.texture == nullptr || clearColor != latest.clearColor ||
                         LooksDifferent(CurrentLooks(), latest.looks);
    // A single change starts a sharp map holding the new looks, so the next frame compares equal
    // and goes on with it. A second change in the following frame makes moving true, and soft
    // faces replace that work. With no map yet, soft faces come at once.
    const bool moving = changed && (changedLastFrame || shown.texture == nullptr);
    changedLastFrame = changed;
    if (moving) {
        Retire(sharp);
        Map soft = Begin(kMovingFaceSize, clearColor);
        Advance(sky, soft, std::numeric_limits<uint64_t>::max());
        Retire(shown);
        shown = std::move(soft);
        return true;
    }
    // A sharp map begins for a change seen once, after soft faces and for a new screen size.
    const uint32_t latestSize = latest.texture != nullptr ? latest.texture->Width() : 0;
    if (changed || latestSize != faceSize) {
        // This empties the map that latest may refer to, hence latestSize is read beforehand.
        Retire(sharp);
        sharp = Begin(faceSize, clearColor);
    }
    if (!Composing()) {
        return false;
    }
    // With 1024-texel faces the budget covers one visible layer step a frame, so up to 36 frames;
    // with 512 it covers four, so nine when all layers show.
    Advance(sky, sharp, kTexelsPerFrame);
    if (sharp.nextStep == kSteps) {
        Retire(shown);
        shown = std::move(sharp);
        sharp = Map{};
    }
    return true;
}

void SkyCubeMap::Advance(HLSL& sky, Map& map, uint64_t texels) {
    GpuDevice& device = GetDevice();
    if (map.texture == nullptr || sky.effect == nullptr) {
        map.nextStep = kSteps;
        return;
    }
    const RenderStates screenStates = device.states;
    const Matrix screenView = device.GetTransform(TransformKind::View);
    const Matrix screenProjection = device.GetTransform(TransformKind::Projection);
    // The map is drawn at yaw 0, and LocalWorld reads yaw from the layer itself, so the real
    // values are set aside and must be put back below. The layers must be six different objects:
    // one listed twice would get back 0.
    std::array<float, kLayerCount> yaws{};
    for (size_t i = 0; i < kLayerCount; ++i) {
        yaws[i] = std::exchange(layers[i]->yaw, 0.0f);
    }

    // As the layers reach the screen: nested, blended, each in front of the ones before.
    RenderStates& states = device.states;
    states.depthEnable = true;
    states.depthWrite = true;
    states.depthFunc = CompareFunc::LessEqual;
    states.stencilEnable = false;
    states.cullMode = CullMode::None;
    states.alphaBlendEnable = true;
    states.sourceBlend = BlendFactor::SourceAlpha;
    states.destBlend = BlendFactor::InverseSourceAlpha;
    // A quarter turn with aspect 1 makes each face's view cover exactly its sixth of all
    // directions, so the edges meet.
    device.SetTransform(TransformKind::Projection, MatrixPerspectiveFovLH(kQuarterTurn, 1.0f, 1.0f, 2000.0f));
    const Vector3 eye = CameraEye();
    const uint64_t faceTexels = uint64_t(map.texture->Width()) * map.texture->Height();
    // A face's layers follow one another: its depth stays in the target's one depth buffer.
    while (map.nextStep < kSteps && texels > 0) {
        // Step 15 is face 2, layer 3.
        const uint32_t face = map.nextStep / kLayerCount;
        const size_t layer = map.nextStep % kLayerCount;
        device.SetRenderTarget(map.texture.get(), face);
        // Cleared even when layer 0 is faded out, since a reused texture still holds its former
        // picture.
        if (layer == 0) {
            device.ClearColorAndDepth(map.clearColor, 1.0f);
        }
        if (layers[layer]->mulColor.w > 0.0f) {
            device.SetTransform(TransformKind::View, CubeFaceView(eye, face));
            sky.effect->SetTechnique("Main");
            sky.DrawList({layers[layer]});
            // A step is drawn whole even when less budget is left; the min keeps the unsigned
            // count from wrapping.
            texels -= std::min(texels, faceTexels);
        }
        ++map.nextStep;
    }
    device.SetRenderTarget(nullptr, 0);
    for (size_t i = 0; i < kLayerCount; ++i) {
        layers[i]->yaw = yaws[i];
    }
    device.states = screenStates;
    device.SetTransform(TransformKind::View, screenView);
    device.SetTransform(TransformKind::Projection, screenProjection);
}

void SkyCubeMap::SetEffectParameters(Effect* drawing) {
    effect = drawing; // drawn by the sky's effect without joining its list of layers
    SetCameraMatrices();
    const Vector3 eye = CameraEye();
    const float yaw = layers[0]->yaw * kRadiansPerDegree;
    drawing->SetMatrix("mat_LocalWorld", MatrixScaling(kDrawnEdge, kDrawnEdge, kDrawnEdge) *
                                             MatrixRotationY(yaw) * MatrixTranslation(eye.x, eye.y, eye.z));
    drawing->SetTexture("tex_Sky", shown.texture.get());
}

bool SkyCubeMap::Draw(Effect*) {
    if (shown.texture == nullptr) {
        return true;
    }
    GpuDevice& device = GetDevice();
    // Behind everything; what the scene drew keeps its depth. Opaque, so nothing to blend.
    const RenderStates before = device.states;
    device.states.depthWrite = false;
    device.states.alphaBlendEnable = false;
    // Every layer has the same cube, so the first one's buffers serve; the layers must therefore
    // outlive drawing too.
    const SkyBox& cube = *layers[0];
    device.SetStreamSource(cube.vertexBuffer.get(), sizeof(PositionNormalUvVertex));
    device.SetIndices(cube.indexBuffer.get());
    device.SetVertexFormat(VertexFormat::PositionNormalUv);
    device.DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, SkyBox::kVertexCount, 0,
                                SkyBox::kIndexCount / 3);
    device.states = before;
    return true;
}
