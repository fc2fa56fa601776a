// The two GUI effects on the real device: panel shapes by border type with soft edges, and
// sprites showing their (lockable) texture times the widget colour.
#include "engine/EngineState.h"
#include "render/HLSL.h"
#include "render/HLSLObject.h"
#include "render/support/Fixtures.h"
#include "render/support/GlScene.h"
#include "support/Effects.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t kSize = 96;
// Its red is 0, so against a white panel the red channel alone tells how far a pixel is covered.
constexpr uint32_t kBackground = 0xFF0000FFu; // blue shows wherever a panel leaves the picture clear

// x to the right, y down, origin at the viewport's top-left corner.
Matrix ScreenProjection(float width, float height) {
    // Row vectors put the translation in the fourth row. For 96 pixels, x = 0, 48 and 96 give -1,
    // 0 and 1, while y = 0 gives 1 and y = 96 gives -1.
    Matrix m(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m._11 = 2.0f / width;
    m._22 = -2.0f / height;
    m._33 = 1;
    m._44 = 1;
    m._41 = -1;
    m._42 = 1;
    return m;
}

// A white quad of w × h pixels centred at (x, y), drawn as a two-triangle strip.
class Quad : public HLSLObject {
public:
    // The fixture loads the effects first, so the key can be looked up here. It also picks the
    // vertex layout: the textured effect gets texture coordinates, the panel effect positions
    // alone.
    Quad(const char* key, float x, float y, float w, float h) : centre(MatrixTranslation(x, y, 0)) {
        AttachEffect(key);
        const bool textured = std::string(key) == "GUI-DEFAULT";
        const PositionUvVertex corners[4] = {{{-w / 2, -h / 2, 0}, {0, 0}},
                                             {{w / 2, -h / 2, 0}, {1, 0}},
                                             {{-w / 2, h / 2, 0}, {0, 1}},
                                             {{w / 2, h / 2, 0}, {1, 1}}};
        if (textured) {
            buffer = GetDevice().CreateVertexBuffer(sizeof(corners));
            std::memcpy(buffer->Lock(), corners, sizeof(corners));
        } else {
            buffer = GetDevice().CreateVertexBuffer(4 * sizeof(PositionVertex));
            auto* positions = static_cast<PositionVertex*>(buffer->Lock());
            for (int k = 0; k < 4; ++k) {
                positions[k] = corners[k].position;
            }
        }
        buffer->Unlock();
        format = textured ? VertexFormat::PositionUv : VertexFormat::Position;
    }
    // Called for the first object an effect draws, not for each quad, so the projection and
    // technique set here also serve later quads, such as the circle in the capsule test.
    void InitEffect(Effect* drawing) override {
        drawing->SetMatrix("mat_Proj", ScreenProjection(kSize, kSize));
        drawing->SetTechnique("Main");
    }
    // Runs at each draw, so a test can change the public fields between draws. The setters'
    // results are ignored because one class serves two effects with different parameters.
    void SetEffectParameters(Effect* drawing) override {
        drawing->SetMatrix("mat_World", centre);
        drawing->SetVector("mulColor", colour);
        drawing->SetInt("enum_BorderType", borderType);
        drawing->SetFloat("outerBorderRadius", outer);
        drawing->SetFloat("innerBorderRadius", inner);
        drawing->SetTexture("tex_Diffuse", texture.get());
    }
    bool Draw(Effect*) override {
        GetDevice().SetStreamSource(buffer.get(), VertexSize(format));
        GetDevice().SetVertexFormat(format);
        return GetDevice().DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
    }
    Matrix centre;
    Vector4 colour{1, 1, 1, 1};
    int32_t borderType = 0;
    // In pixels: the corner radius for border type 0 and the ring's outer edge for type 2. At 0
    // the corners are square and the ring has no outer limit.
    float outer = 0;
    float inner = 0;
    std::shared_ptr<GpuVertexBuffer> buffer;
    VertexFormat format;
};

class GuiEffects : public ::testing::Test {
protected:
    // Without a scene both effect pointers stay null; REQUIRE_SCENE has to test the scene first,
    // because its later lines dereference them.
    GuiEffects() {
        if (scene.Ready()) {
            panel = LoadEffect("GUI-PANEL");
            sprite = LoadEffect("GUI-DEFAULT");
            scene.Clear(kBackground);
        }
    }
    // The reset runs while scene still exists, since members are destroyed after this body. The
    // picture is saved before it.
    ~GuiEffects() override {
        if (HasFailure() && scene.Ready()) {
            const std::string path = ::testing::TempDir() +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
            WritePng(path, scene.Picture());
            std::fprintf(stderr, "picture: %s\n", path.c_str());
        }
        ResetEngineState();
    }
    // 0 where the background shows, 255 where the white panel covers the pixel.
    uint32_t Cover(uint32_t x, uint32_t y) const { return Red(scene.Pixel(x, y)); }

    GlScene scene{kSize, kSize};
    HLSL* panel = nullptr;
    HLSL* sprite = nullptr;
};

#define REQUIRE_SCENE()                                                                                      \
    ASSERT_TRUE(scene.Ready()) << scene.Error();                                                             \
    ASSERT_NE(panel->effect, nullptr);                                                                       \
    ASSERT_NE(sprite->effect, nullptr)

TEST_F(GuiEffects, BorderTypeTwoIsARingBetweenItsRadii) {
    REQUIRE_SCENE();
    Quad ring("GUI-PANEL", 48, 48, 70, 70);
    ring.borderType = 2;
    ring.inner = 24;
    ring.outer = 32.3f;
    panel->DrawAll();
    EXPECT_EQ(scene.Pixel(48, 48), kBackground) << "clear inside the inner radius";
    // Pixel centres lie half a pixel on: this one is 19.5 from the middle, short of 24, and the
    // next is at 27.5, between 24 and 32.3.
    EXPECT_EQ(Cover(48 + 19, 48), 0u);
    EXPECT_EQ(Cover(48 + 27, 48), 255u);
    EXPECT_EQ(Cover(48, 48 - 28), 255u);
    EXPECT_EQ(Cover(48 - 21, 48 + 19), 255u); // 28.3 from the centre, diagonally
    EXPECT_EQ(Cover(48 + 29, 48 + 29), 0u) << "the quad's corner lies outside the ring";
    // The outer edge at 32.3 falls inside pixel 80 (centre 32.5 away): partly covered.
    EXPECT_GT(Cover(80, 48), 30u);
    EXPECT_LT(Cover(80, 48), 225u);
}

// With outer left at 0, everything beyond the inner radius is covered: 18.5 from the middle is
// clear, 22.5 is white, and so are the far corners.
TEST_F(GuiEffects, BorderTypeTwoWithoutOuterRadiusIsTheIris) {
    REQUIRE_SCENE();
    Quad iris("GUI-PANEL", 48, 48, 96, 96);
    iris.borderType = 2;
    iris.inner = 20;
    iris.colour = {1, 1, 1, 1};
    panel->DrawAll();
    EXPECT_EQ(scene.Pixel(48, 48), kBackground);
    EXPECT_EQ(scene.Pixel(48 + 18, 48), kBackground);
    EXPECT_EQ(Cover(48 + 22, 48), 255u);
    EXPECT_EQ(Cover(0, 0), 255u);
    EXPECT_EQ(Cover(95, 95), 255u);
}

// The end radius is half the height, 15, so the round ends are centred 25 from the middle. The
// sample 37.5 to the left is 12.5 from such a centre and covered; the corner sample, 38.5 across
// and 13.5 up, is about 19.1 away and clear.
TEST_F(GuiEffects, BorderTypeOneIsACapsuleFillingTheQuad) {
    REQUIRE_SCENE();
    Quad capsule("GUI-PANEL", 48, 48, 80, 30);
    capsule.borderType = 1;
    panel->DrawAll();
    EXPECT_EQ(Cover(48, 48), 255u);
    EXPECT_EQ(Cover(48, 48 - 14), 255u);    // straight edge runs to the quad's top
    EXPECT_EQ(Cover(48 - 38, 48), 255u);    // the round end reaches the quad's side
    EXPECT_EQ(Cover(48 - 39, 48 - 14), 0u); // but not its corner
    EXPECT_EQ(Cover(48 + 38, 48 + 13), 0u);
    EXPECT_EQ(Cover(48, 48 + 16), 0u);

    scene.Clear(kBackground);
    Quad circle("GUI-PANEL", 48, 48, 40, 40);
    circle.borderType = 1;
    // The capsule is still attached to the effect, so DrawAll would draw it again as well.
    panel->DrawList({&circle});
    EXPECT_EQ(Cover(48 + 18, 48), 255u);
    EXPECT_EQ(Cover(48 + 15, 48 + 15), 0u); // 21.9 from the centre of a circle of 20
}

// In the 60 by 40 box a corner circle of radius 10 is centred 20 across and 10 up. The sample at
// 28.5, 18.5 is about 12 from it, so clear, while the one 19.5 across lies by the straight edge.
TEST_F(GuiEffects, BorderTypeZeroIsARoundedRectangle) {
    REQUIRE_SCENE();
    Quad box("GUI-PANEL", 48, 48, 60, 40);
    box.outer = 10;
    box.colour = {1, 1, 1, 0.5f}; // the widget's alpha fades the whole panel
    panel->DrawAll();
    const uint32_t half = Cover(48, 48);
    EXPECT_NEAR(double(half), 128.0, 3.0);
    EXPECT_EQ(Cover(48, 48 - 19), half);
    EXPECT_EQ(Cover(48 - 29, 48), half);
    EXPECT_EQ(Cover(48 - 29, 48 - 19), 0u) << "corners are rounded off";
    EXPECT_EQ(Cover(48 - 20, 48 - 19), half);

    scene.Clear(kBackground);
    box.outer = 0;
    box.colour = {1, 1, 1, 1};
    panel->DrawAll();
    EXPECT_EQ(Cover(48 - 29, 48 - 19), 255u) << "no radius, square corners";
}

TEST_F(GuiEffects, SpritesShowTheirTextureTimesTheColourAndFollowUnlockedTexels) {
    REQUIRE_SCENE();
    auto glyph = GetDevice().CreateDynamicTexture(2, 1);
    ASSERT_NE(glyph, nullptr);
    Quad quad("GUI-DEFAULT", 48, 48, 64, 32);
    quad.texture = glyph;
    sprite->DrawAll();
    EXPECT_EQ(scene.Pixel(48, 48), kBackground) << "an empty glyph texture is transparent";

    uint32_t* texels = glyph->Lock();
    ASSERT_NE(texels, nullptr);
    texels[0] = 0xFFFFFFFFu;
    texels[1] = 0xFF00FF00u;
    ASSERT_TRUE(glyph->Unlock());
    quad.colour = {1, 0.5f, 1, 1};
    sprite->DrawAll();
    // Texel centres: a quarter and three quarters across (the texture is filtered).
    const uint32_t left = scene.Pixel(32, 48), right = scene.Pixel(63, 48);
    // The quad spans x from 16 to 80, so the texel centres fall at 32 and 64. Both sampled pixels
    // have centres half a pixel off, which mixes in 1/64 of the other texel, about 4 of 255; hence
    // the slack in red. Green is halved in both, so red tells them apart.
    EXPECT_GE(Red(left), 245u) << std::hex << left;
    EXPECT_NEAR(double(Green(left)), 128.0, 3.0) << std::hex << left;
    EXPECT_LE(Red(right), 10u) << std::hex << right;
    EXPECT_NEAR(double(Green(right)), 128.0, 3.0) << std::hex << right;
    EXPECT_EQ(scene.Pixel(4, 4), kBackground);
}

} // namespace
