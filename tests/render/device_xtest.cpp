// The OpenGL device behind the game's conventions: row-vector matrices, stencil comparisons in
// Direct3D's order, base vertices, cube map faces and orientation, parameter kinds, and effects
// that do not compile.
#include "engine/EngineState.h"
#include "render/Effect.h"
#include "render/HLSL.h"
#include "render/support/Fixtures.h"
#include "render/support/GlScene.h"
#include "support/DebugRecorder.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t kSize = 32;
constexpr uint32_t kBlack = 0xFF000000u;

// Positions are clip coordinates moved by mat_World; mode picks what the pixel shows.
constexpr const char* kProbeEffect = R"(@param matrix mat_World
@param vector colour = 1 1 1 1
@param texturecube cubeTex
@param vector direction = 0 0 1 0
@param int mode = 0
@param float scale = 1
@param bool flag = false
@technique Main
@vertex
void main() { gl_Position = vec4(in_Position, 1.0) * mat_World; }
@fragment
out vec4 color;
void main() {
    if (mode == 1) {
        color = texture(cubeTex, direction.xyz);
    } else if (mode == 2) {
        color = vec4(scale, flag ? 1.0 : 0.0, 0.0, 1.0);
    } else {
        color = colour;
    }
}
)";

class Device : public ::testing::Test {
protected:
    Device() {
        if (!scene.Ready()) {
            return;
        }
        folder.Write("probe.glfx", kProbeEffect);
        std::string error;
        probe = Effect::CreateFromFile(folder.Path("probe.glfx"), error);
        EXPECT_NE(probe, nullptr) << error;
        // The whole view as two quads side by side, each a strip of four.
        const PositionVertex corners[8] = {{-1, 1, 0}, {0, 1, 0}, {-1, -1, 0}, {0, -1, 0},
                                           {0, 1, 0},  {1, 1, 0}, {0, -1, 0},  {1, -1, 0}};
        halves = GetDevice().CreateVertexBuffer(sizeof(corners));
        std::memcpy(halves->Lock(), corners, sizeof(corners));
        halves->Unlock();
        GetDevice().states.depthEnable = false;
        scene.Clear(kBlack);
    }
    ~Device() override { ResetEngineState(); }

    // Draws the left and/or right half with the probe effect.
    bool DrawHalves(uint32_t firstVertex, uint32_t triangles = 2) {
        uint32_t passes = 0;
        probe->Begin(&passes);
        probe->BeginPass(0);
        GetDevice().SetStreamSource(halves.get(), sizeof(PositionVertex));
        GetDevice().SetVertexFormat(VertexFormat::Position);
        const bool drawn = GetDevice().DrawPrimitive(PrimitiveType::TriangleStrip, firstVertex, triangles);
        probe->EndPass();
        probe->End();
        return drawn;
    }
    uint32_t Left() const { return scene.Pixel(kSize / 4, kSize / 2); }
    uint32_t Right() const { return scene.Pixel(3 * kSize / 4, kSize / 2); }

    GlScene scene{kSize, kSize};
    ScratchFolder folder;
    std::unique_ptr<Effect> probe;
    std::shared_ptr<GpuVertexBuffer> halves;
};

#define REQUIRE_SCENE()                                                                                      \
    ASSERT_TRUE(scene.Ready()) << scene.Error();                                                             \
    ASSERT_NE(probe, nullptr)

TEST_F(Device, MatricesActOnRowVectors) {
    REQUIRE_SCENE();
    // The left half, moved right by half the view: translation sits in the fourth row.
    probe->SetMatrix("mat_World", MatrixTranslation(1.0f, 0, 0));
    probe->SetVector("colour", {1, 0, 0, 1});
    ASSERT_TRUE(DrawHalves(0));
    EXPECT_EQ(Left(), kBlack);
    EXPECT_EQ(Right(), 0xFFFF0000u);
}

TEST_F(Device, ParametersOfEveryKindReachTheShader) {
    REQUIRE_SCENE();
    probe->SetInt("mode", 2);
    probe->SetFloat("scale", 0.5f);
    probe->SetBool("flag", true);
    ASSERT_TRUE(DrawHalves(0));
    EXPECT_NEAR(double(Red(Left())), 128.0, 1.0);
    EXPECT_EQ(Green(Left()), 255u);
    probe->SetBool("flag", false);
    ASSERT_TRUE(DrawHalves(4));
    EXPECT_EQ(Green(Right()), 0u);
}

TEST_F(Device, StencilComparesTheReferenceAgainstTheStoredValue) {
    REQUIRE_SCENE();
    RenderStates& states = GetDevice().states;
    states.stencilEnable = true;
    states.stencilFunc = CompareFunc::Always;
    states.stencilPass = StencilOp::Replace;
    states.stencilRef = 2;
    probe->SetVector("colour", {1, 0, 0, 1});
    ASSERT_TRUE(DrawHalves(4)); // right half: red, stencil 2
    EXPECT_EQ(scene.Stencil(3 * kSize / 4, kSize / 2), 2);
    EXPECT_EQ(scene.Stencil(kSize / 4, kSize / 2), 0);

    // Passes where 1 >= stored: the untouched left half only.
    states.stencilPass = StencilOp::Keep;
    states.stencilRef = 1;
    states.stencilFunc = CompareFunc::GreaterEqual;
    probe->SetVector("colour", {0, 1, 0, 1});
    ASSERT_TRUE(DrawHalves(0, 6)); // both halves
    EXPECT_EQ(Left(), 0xFF00FF00u);
    EXPECT_EQ(Right(), 0xFFFF0000u);

    states.stencilRef = 2;
    states.stencilFunc = CompareFunc::Equal;
    probe->SetVector("colour", {0, 0, 1, 1});
    ASSERT_TRUE(DrawHalves(0, 6));
    EXPECT_EQ(Left(), 0xFF00FF00u);
    EXPECT_EQ(Right(), 0xFF0000FFu);

    // Clearing the stencil leaves the picture alone, also under a narrow write mask.
    states.stencilWriteMask = 0x01;
    GetDevice().ClearStencil(0);
    EXPECT_EQ(scene.Stencil(3 * kSize / 4, kSize / 2), 0);
    EXPECT_EQ(Right(), 0xFF0000FFu);
}

TEST_F(Device, IndexedDrawsAddTheBaseVertex) {
    REQUIRE_SCENE();
    for (IndexFormat format : {IndexFormat::Index16, IndexFormat::Index32}) {
        scene.Clear(kBlack);
        const uint32_t size = format == IndexFormat::Index16 ? 2 : 4;
        auto indices = GetDevice().CreateIndexBuffer(6 * size, format);
        auto* bytes = static_cast<uint8_t*>(indices->Lock());
        const uint32_t quad[6] = {0, 1, 2, 2, 1, 3};
        for (int i = 0; i < 6; ++i) {
            std::memcpy(bytes + i * size, &quad[i], size);
        }
        indices->Unlock();
        probe->SetVector("colour", {1, 1, 0, 1});
        uint32_t passes = 0;
        probe->Begin(&passes);
        probe->BeginPass(0);
        GetDevice().SetStreamSource(halves.get(), sizeof(PositionVertex));
        GetDevice().SetIndices(indices.get());
        GetDevice().SetVertexFormat(VertexFormat::Position);
        GetDevice().states.cullMode = CullMode::None;
        EXPECT_TRUE(GetDevice().DrawIndexedPrimitive(PrimitiveType::TriangleList, 4, 0, 4, 0, 2));
        // Past the end of the vertex buffer: refused, nothing drawn.
        EXPECT_FALSE(GetDevice().DrawIndexedPrimitive(PrimitiveType::TriangleList, 5, 0, 4, 0, 2));
        EXPECT_FALSE(GetDevice().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 3, 2));
        probe->EndPass();
        probe->End();
        EXPECT_EQ(Left(), kBlack);
        EXPECT_EQ(Right(), 0xFFFFFF00u);
    }
}

TEST_F(Device, CubeMapsSampleTheFaceAndCornerADirectionPointsAt) {
    REQUIRE_SCENE();
    // Face f has red 40 f; its texels are numbered 0 to 3 from the top left in green.
    TextureData data{TextureType::Cube, {}};
    for (uint32_t face = 0; face < 6; ++face) {
        Image image(2, 2);
        for (uint32_t texel = 0; texel < 4; ++texel) {
            image.At(texel % 2, texel / 2) = 0xFF000000u | (40 * face) << 16 | (60 * texel + 30) << 8;
        }
        data.faces.push_back({image});
    }
    const auto cube = GetDevice().CreateTexture(data);
    ASSERT_NE(cube, nullptr);
    probe->SetTexture("cubeTex", cube.get());
    probe->SetInt("mode", 1);
    const struct {
        Vector4 direction;
        uint32_t face, texel;
    } cases[] = {
        {{0.5f, 0.5f, 1, 0}, 4, 1},    // +z: x to the right, y up
        {{-0.5f, -0.5f, -1, 0}, 5, 3}, // −z: seen from inside, −x is to the right
        {{1, 0.5f, 0.5f, 0}, 0, 0},    // +x: −z to the right
        {{-1, 0.5f, -0.5f, 0}, 1, 0},  // −x: +z to the right
        {{-0.5f, 1, 0.5f, 0}, 2, 2},   // +y: x to the right, +z at the bottom
        {{-0.5f, -1, -0.5f, 0}, 3, 2}, // −y: x to the right, −z at the bottom
    };
    for (const auto& c : cases) {
        probe->SetVector("direction", c.direction);
        ASSERT_TRUE(DrawHalves(0));
        const uint32_t pixel = Left();
        EXPECT_EQ(Red(pixel), 40 * c.face) << c.face << std::hex << " " << pixel;
        EXPECT_EQ(Green(pixel), 60 * c.texel + 30) << c.face << std::hex << " " << pixel;
    }
}

TEST_F(Device, AnEffectThatDoesNotCompileIsNullAndSaysWhy) {
    REQUIRE_SCENE();
    folder.Write("broken.glfx", "@technique Main\n@vertex\nvoid main() { gl_Position = undefined; }\n"
                                "@fragment\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    std::string error;
    EXPECT_EQ(Effect::CreateFromFile(folder.Path("broken.glfx"), error), nullptr);
    EXPECT_NE(error.find("technique Main: vertex stage:"), std::string::npos) << error;

    DebugRecorder debugLog;
    auto* hlsl = new HLSL(folder.Path("broken.glfx"), "ACTOR");
    const std::string output = debugLog.Text();
    EXPECT_EQ(hlsl->effect, nullptr);
    EXPECT_NE(output.find("[ HLSL ] " + folder.Path("broken.glfx") + ": 初期化に失敗しました\n"),
              std::string::npos);
}

} // namespace
