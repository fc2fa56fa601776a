#pragma once
#include "base/Math.h"
#include "platform/GpuDevice.h"
#include "render/HLSLObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class HLSL;
class SkyBox;

// Seen from the eye, the sky's layers depend only on the direction of view: they are drawn into
// one cube map whenever they look different, and the screen pays for a single layer, only where
// nothing covers the sky. The map is drawn facing yaw 0; the layers' shared yaw turns it on the
// screen. Drawn with the "SKYBOX" effect's technique "CubeMap".
//
// While the layers keep changing (a new layout, a new time on the slider) small soft faces are
// drawn every frame. A sharp map is drawn a little each frame behind the one shown and replaces it
// once complete: when the layers come to rest, and when their slow drift with the clock shows.
class SkyCubeMap : public HLSLObject {
public:
    static constexpr size_t kLayerCount = 6;
    static constexpr uint32_t kMovingFaceSize = 256;
    // Layer texels drawn into the sharp map per frame: one 1024 × 1024 face of one layer.
    static constexpr uint64_t kTexelsPerFrame = 1024 * 1024;

    // The layers are read, never owned; they must outlive this map's updates.
    explicit SkyCubeMap(const std::array<SkyBox*, kLayerCount>& layers);

    // Draws what this frame needs of the layers with sky's technique "Main": soft faces now if
    // they changed more than a player could see two frames running, otherwise the next part of a
    // sharp map of faceSize texels. Returns whether it drew anything.
    bool Update(HLSL& sky, uint32_t faceSize, uint32_t clearColor);

    void SetEffectParameters(Effect* drawing) override;
    bool Draw(Effect* drawing) override;

    // What a map shows, as the layers were when it was begun.
    struct LayerLook {
        Vector4 color;
        Vector3 offset;
        float pitch = 0;
        float roll = 0;
        float size = 0;
        const GpuTexture* texture = nullptr;
        friend bool operator==(const LayerLook&, const LayerLook&) = default;
    };
    using Looks = std::array<LayerLook, kLayerCount>;
    static bool LooksDifferent(const Looks& a, const Looks& b);

    // The faces' size of the map shown, 0 before the first.
    uint32_t FaceSize() const { return shown.texture != nullptr ? shown.texture->Width() : 0; }
    // Whether a sharp map is being drawn behind the one shown.
    bool Composing() const { return sharp.texture != nullptr; }

private:
    struct Map {
        std::shared_ptr<GpuTexture> texture;
        Looks looks{};
        uint32_t clearColor = 0;
        uint32_t nextStep = 0; // face × layers + layer; complete at 6 × kLayerCount
    };
    Looks CurrentLooks() const;
    Map Begin(uint32_t faceSize, uint32_t clearColor);
    // The map replaced by another; its texture serves a later map of its size.
    void Retire(Map& map);
    // Draws the map's next (face, layer) steps, spending up to texels of layer drawing.
    void Advance(HLSL& sky, Map& map, uint64_t texels);

    std::array<SkyBox*, kLayerCount> layers;
    Map shown;
    Map sharp; // being drawn behind the one shown, until complete
    std::vector<std::shared_ptr<GpuTexture>> spares;
    bool changedLastFrame = false;
};

// The faces' size that matches a screen viewportHeight pixels tall.
uint32_t SkyFaceSize(uint32_t viewportHeight);
