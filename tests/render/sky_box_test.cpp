// One sky layer on a recording device: the inward cube with its atlas corners, the debug lines
// of its construction, its placement around the eye and its draw call.
#include "engine/EngineState.h"
#include "render/Camera.h"
#include "render/HLSL.h"
#include "render/SkyBox.h"
#include "render/support/RecordingDevice.h"
#include "support/DebugRecorder.h"
#include "support/Effects.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int32_t kMissingPicture = 2999; // no layer file: an untextured layer

// Lets the first `vertexBuffers` vertex buffers be made and refuses the rest.
class ScarceDevice : public RecordingDevice {
public:
    std::shared_ptr<GpuVertexBuffer> CreateVertexBuffer(uint32_t size) override {
        if (vertexBuffers == 0) {
            return nullptr;
        }
        --vertexBuffers;
        return RecordingDevice::CreateVertexBuffer(size);
    }
    int vertexBuffers = 1000;
};

class SkyBoxTest : public ::testing::Test {
protected:
    SkyBoxTest() { SetDevice(&device); }
    ~SkyBoxTest() override {
        ResetEngineState();
        SetDevice(nullptr);
    }
    ScarceDevice device;
};

bool Inside(Vector2 uv, float u0, float v0) {
    return uv.x >= u0 && uv.x <= u0 + 0.5f && uv.y >= v0 && uv.y <= v0 + 0.5f;
}

TEST_F(SkyBoxTest, TheCubeIsSeenFromInsideWithEachFaceOnItsAtlasQuarter) {
    const SkyBox& layer = *new SkyBox(kMissingPicture);
    ASSERT_NE(layer.vertexBuffer, nullptr);
    ASSERT_NE(layer.indexBuffer, nullptr);
    ASSERT_EQ(layer.vertexBuffer->Size(), 768u);
    ASSERT_EQ(layer.indexBuffer->Size(), 72u);
    PositionNormalUvVertex vertices[24];
    uint16_t indices[36];
    std::memcpy(vertices, layer.vertexBuffer->Contents().data(), sizeof(vertices));
    std::memcpy(indices, layer.indexBuffer->Contents().data(), sizeof(indices));

    // Faces in buffer order: −z, +z, +x, −x, +y, −y; normals point at the centre.
    const Vector3 inward[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (uint32_t f = 0; f < 6; ++f) {
        for (uint32_t k = 0; k < 4; ++k) {
            const PositionNormalUvVertex& v = vertices[4 * f + k];
            EXPECT_FLOAT_EQ(Dot(v.position, inward[f]), -0.5f) << "face " << f;
            EXPECT_FLOAT_EQ(std::fabs(v.position.x) + std::fabs(v.position.y) + std::fabs(v.position.z),
                            1.5f);
            // Sides on the lower-left quarter, the top on the upper-right, the bottom on the upper-left.
            const float u0 = f == 4 ? 0.5f : 0.0f;
            const float v0 = f < 4 ? 0.5f : 0.0f;
            EXPECT_TRUE(Inside(v.uv, u0, v0)) << "face " << f << " corner " << k;
        }
        // Upper corners of a side sit at the top of its picture.
        if (f < 4) {
            EXPECT_EQ(vertices[4 * f].position.y, 0.5f);
            EXPECT_EQ(vertices[4 * f].uv, (Vector2{0, 0.5f}));
            EXPECT_EQ(vertices[4 * f + 3].uv, (Vector2{0.5f, 1}));
        }
        const uint16_t b = uint16_t(4 * f);
        const uint16_t expected[6] = {
            b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
        for (uint32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(indices[6 * f + i], expected[i]) << "face " << f;
        }
        // Both triangles wind clockwise seen from the centre: their cross product points inwards.
        for (uint32_t t = 0; t < 2; ++t) {
            const Vector3 a = vertices[indices[6 * f + 3 * t]].position;
            const Vector3 b1 = vertices[indices[6 * f + 3 * t + 1]].position;
            const Vector3 c = vertices[indices[6 * f + 3 * t + 2]].position;
            EXPECT_GT(Dot(Cross(b1 - a, c - a), inward[f]), 0.0f) << "face " << f << " triangle " << t;
            EXPECT_EQ(vertices[4 * f].normal, inward[f]);
        }
    }
    EXPECT_EQ(vertices[16].position, (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(vertices[16].uv, (Vector2{0.5f, 0}));
    EXPECT_EQ(vertices[23].uv, (Vector2{0.5f, 0.5f}));
}

TEST_F(SkyBoxTest, ConstructionSaysWhetherTheBuffersWereMade) {
    DebugRecorder debugLog;
    new SkyBox(3001);
    device.vertexBuffers = 0;
    const SkyBox* failed = new SkyBox(3002);
    const std::string output = debugLog.Text();
    EXPECT_NE(output.find("[ SkyBox ] 3001 : 初期化に成功しました\n"), std::string::npos) << output;
    EXPECT_NE(output.find("[ SkyBox ] 3002 : 初期化に失敗しました\n"), std::string::npos) << output;
    EXPECT_EQ(failed->vertexBuffer, nullptr);
}

TEST_F(SkyBoxTest, TheLayerPictureIsLoadedAtItsOwnSizeWithItsMipChain) {
    EXPECT_EQ(SkyImagePath(3000), "resources/textures/sky/layer0.png");
    EXPECT_EQ(SkyImagePath(3005), "resources/textures/sky/layer5.png");
    auto* base = new SkyBox(3000); // a 2 × 2 picture of one colour
    auto* stars = new SkyBox(3002);
    auto* missing = new SkyBox(kMissingPicture);
    EXPECT_EQ(base->texture, nullptr) << "read on a worker, untextured until taken";
    WaitForBackgroundTextures();
    for (SkyBox* layer : {base, stars, missing}) {
        layer->TakePicture();
    }
    ASSERT_NE(base->texture, nullptr);
    EXPECT_EQ(base->texture->Width(), 2u);
    EXPECT_EQ(base->texture->Height(), 2u);
    EXPECT_EQ(base->texture->Levels(), 2u);
    ASSERT_NE(stars->texture, nullptr);
    EXPECT_EQ(stars->texture->Width(), 2048u);
    EXPECT_EQ(stars->texture->Height(), 2048u);
    EXPECT_EQ(stars->texture->Levels(), 12u);
    EXPECT_EQ(base->mulColor, Vector4{}) << "colourless until the cycle eases it";
    EXPECT_EQ(missing->texture, nullptr);
}

TEST_F(SkyBoxTest, TheCubeIsScaledTurnedAndCentredOnTheEye) {
    auto* sky = LoadEffect("SKYBOX");
    auto* camera = new Camera();
    camera->eye = {3, 20, -7};
    auto* layer = new SkyBox(kMissingPicture);
    ASSERT_EQ(sky->objects, (std::vector<HLSLObject*>{layer}));
    layer->size = -200;
    layer->offset = {0, -48, 0};
    layer->yaw = 30;
    layer->pitch = 90;
    layer->roll = 135;
    layer->mulColor = {1, 1, 1, 0.25f};
    const Matrix expected =
        MatrixScaling(312, 312, 312) *
        MatrixRotationYawPitchRoll(30 * 0.017453292f, 90 * 0.017453292f, 135 * 0.017453292f) *
        MatrixTranslation(3, -28, -7);
    EXPECT_EQ(layer->LocalWorld(), expected);

    sky->DrawAll();
    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    EXPECT_EQ(std::memcmp(draw.uniforms.at("mat_LocalWorld").values, expected.m, sizeof(expected.m)), 0);
    EXPECT_EQ(draw.uniforms.at("mulColor").values[3], 0.25f);
    EXPECT_EQ(draw.vertices, layer->vertexBuffer.get());
    EXPECT_EQ(draw.indices, layer->indexBuffer.get());
    EXPECT_EQ(draw.stride, 32u);
    EXPECT_EQ(draw.count, 36u);
    EXPECT_EQ(draw.VertexIndices().size(), 36u);

    // Without its buffers a layer draws nothing, and the list goes on.
    device.vertexBuffers = 0;
    const SkyBox* broken = new SkyBox(kMissingPicture);
    device.vertexBuffers = 1000;
    auto* after = new SkyBox(kMissingPicture);
    after->mulColor = {1, 1, 1, 1}; // layers start clear until the day-night cycle colours them
    device.draws.clear();
    sky->DrawAll();
    EXPECT_EQ(broken->vertexBuffer, nullptr);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].vertices, layer->vertexBuffer.get());
    EXPECT_EQ(device.draws[1].vertices, after->vertexBuffer.get());

    // A layer faded out entirely is skipped; the faintest one still draws.
    layer->mulColor.w = 0;
    device.draws.clear();
    sky->DrawAll();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].vertices, after->vertexBuffer.get());
    layer->mulColor.w = 1.0f / 255;
    device.draws.clear();
    sky->DrawAll();
    EXPECT_EQ(device.draws.size(), 2u);
}

} // namespace
