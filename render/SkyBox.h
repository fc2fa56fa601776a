#pragma once
#include "base/Math.h"
#include "engine/GameObject.h"
#include "platform/GpuDevice.h"
#include "render/BackgroundTexture.h"
#include "render/HLSLObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// One layer of the sky: a textured cube seen from inside, centred on the camera's eye. Its picture
// is a 2 × 2 atlas: the four sides use the lower-left quarter, the top face the upper-right one and
// the bottom face the upper-left one. Drawn with the "SKYBOX" effect.
class SkyBox : public HLSLObject, public GameObject {
public:
    static constexpr uint32_t kVertexCount = 24;
    static constexpr uint32_t kIndexCount = 36;
    static const std::array<PositionNormalUvVertex, kVertexCount> kVertices;
    static const std::array<uint16_t, kIndexCount> kIndices;

    // Begins reading the layer picture of resourceId (3000-3005) and builds the cube's buffers.
    explicit SkyBox(int32_t resourceId);

    // Takes the picture once it has been read: the layer is untextured until then (and for good
    // when the file cannot be read). A picture not yet on the GPU is taken only when `mayUpload`.
    // Never waits; see WaitForBackgroundTextures. Returns whether it uploaded one.
    bool TakePicture(bool mayUpload = true);
    // The picture being read or not yet taken; null once taken.
    const BackgroundTexture* Picture() const { return picture.get(); }

    // Edge size + 512, turned by yaw, pitch and roll, centred on the eye + offset.
    Matrix LocalWorld() const;

    void SetEffectParameters(Effect* drawing) override;
    bool Draw(Effect* drawing) override;

    Vector3 offset;  // added to the eye to place the cube's centre
    float yaw = 0;   // degrees about y
    float pitch = 0; // degrees about x
    float roll = 0;  // degrees about z
    float size = 0;  // the edge is size + 512 world units
    int32_t resourceId = 0;
    std::shared_ptr<GpuVertexBuffer> vertexBuffer;
    std::shared_ptr<GpuIndexBuffer> indexBuffer;

private:
    std::unique_ptr<BackgroundTexture> picture; // until taken
};

// The picture file of a sky layer: "resources/textures/sky/layer{n}.png" for resource 3000 + n.
std::string SkyImagePath(int32_t resourceId);
