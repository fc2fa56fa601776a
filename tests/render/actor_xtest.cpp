// The actor effect on the real device: boxes and .x models show their colours where the camera
// sees them, with back faces culled, depth in range, the highlight and the environment sheen.
#include "engine/EngineState.h"
#include "render/HLSL.h"
#include "render/HLSLObject.h"
#include "render/Meshes.h"
#include "render/support/Fixtures.h"
#include "render/support/GlScene.h"
#include "support/Effects.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The target is square, in keeping with the aspect ratio of 1 in the fixture's projection.
constexpr uint32_t kSize = 64;
constexpr uint32_t kBlack = 0xFF000000u;

// Draws chosen faces of the unit box, or a model, through the actor effect.
class Solid : public HLSLObject {
public:
    // Attaching to the effect is what lets DrawAll find the object without being handed it.
    explicit Solid(Meshes& meshes) : meshes(meshes) { AttachEffect("ACTOR"); }
    void SetEffectParameters(Effect* drawing) override {
        SetCameraMatrices();
        drawing->SetMatrix("mat_LocalWorld", world);
        drawing->SetVector("mulColor", colour);
        drawing->SetVector("lightColor", {1, 1, 1, 1});
        // Must agree with the eye in the fixture's view matrix, since the shader gets the camera's
        // place separately from the matrices.
        drawing->SetVector("cameraPos", {0, 0, -3, 1});
    }
    bool Draw(Effect* drawing) override {
        // A model name takes precedence and the face list is then ignored.
        if (!model.empty()) {
            return meshes.Draw(model.c_str());
        }
        for (uint32_t face : faces) {
            drawing->SetTexture("tex_Diffuse", nullptr);
            // The texture is changed between draws, so it is committed before the subset that is
            // to use it.
            drawing->CommitChanges();
            meshes.boxMesh->DrawSubset(face);
        }
        return true;
    }
    Meshes& meshes;
    Matrix world;
    Vector4 colour{1, 0, 0, 1};
    std::vector<uint32_t> faces{0, 1, 2, 3, 4, 5};
    std::string model;
};

class ActorEffect : public ::testing::Test {
protected:
    // Without a device nothing is loaded and actor stays null, which the tests must check before
    // they use it.
    ActorEffect() {
        if (!scene.Ready()) {
            return;
        }
        actor = LoadEffect("ACTOR");
        meshes.BuildBoxMesh();
        // The eye stands 3 units in front of the origin, looking along +z with a 45 degree field
        // of view, so the visible half height at distance d is about 0.414 d. The tests' pixel
        // positions follow from this.
        GetDevice().SetTransform(TransformKind::View, MatrixLookAtLH({0, 0, -3}, {0, 0, 0}, {0, 1, 0}));
        GetDevice().SetTransform(TransformKind::Projection,
                                 MatrixPerspectiveFovLH(0.7853982f, 1.0f, 0.1f, 10.0f));
        scene.Clear(kBlack);
    }
    ~ActorEffect() override {
        // The body of the destructor runs while the scene still exists, so a failed test can save
        // what was drawn. The engine state is reset whether the test passed or not, so that
        // nothing carries over to the next one.
        if (HasFailure() && scene.Ready()) {
            const std::string path = ::testing::TempDir() +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
            WritePng(path, scene.Picture());
            std::fprintf(stderr, "picture: %s\n", path.c_str());
        }
        ResetEngineState();
    }
    uint32_t Centre() const { return scene.Pixel(kSize / 2, kSize / 2); }

    // Members are destroyed in reverse order, so the scene, declared first, outlives the meshes
    // built on its device.
    GlScene scene{kSize, kSize};
    HLSL* actor = nullptr;
    Meshes meshes;
};

// The order matters: actor is null when the scene is not ready, and the first assertion leaves the
// test before the second would dereference it.
#define REQUIRE_SCENE()                                                                                      \
    ASSERT_TRUE(scene.Ready()) << scene.Error();                                                             \
    ASSERT_NE(actor->effect, nullptr)

TEST_F(ActorEffect, ABoxShowsItsLitColourInFrontOfTheCamera) {
    REQUIRE_SCENE();
    Solid box(meshes);
    actor->DrawAll();
    const uint32_t centre = Centre();
    EXPECT_GT(Red(centre), 150u) << std::hex << centre;
    EXPECT_LT(Green(centre), 40u) << std::hex << centre;
    EXPECT_LT(Blue(centre), 40u) << std::hex << centre;
    // The box covers the middle only: at 3 units a unit box spans about a third of the view.
    EXPECT_EQ(scene.Pixel(2, 2), kBlack);
    // The near face is 2.5 units from the eye, where half the view is 1.04 units. Its half side of
    // 0.5 therefore reaches about 15 pixels from the centre: 8 pixels up is inside, 28 pixels up
    // is not.
    EXPECT_EQ(scene.Pixel(kSize / 2, 4), kBlack);
    EXPECT_NE(scene.Pixel(kSize / 2, kSize / 2 - 8), kBlack);
}

TEST_F(ActorEffect, OnlyFacesWoundClockwiseOnScreenAreDrawn) {
    REQUIRE_SCENE();
    Solid box(meshes);
    box.faces = {1}; // the far face, seen from behind
    actor->DrawAll();
    EXPECT_EQ(Centre(), kBlack);

    box.faces = {0}; // the near face, seen from outside
    actor->DrawAll();
    EXPECT_GT(Red(Centre()), 150u);

    // The near face has just left red at the centre, which would satisfy the next check without
    // the far face being drawn at all.
    scene.Clear(kBlack);
    box.faces = {1};
    GetDevice().states.cullMode = CullMode::None;
    actor->DrawAll();
    EXPECT_GT(Red(Centre()), 20u);
    scene.Clear(kBlack);
    // Reversing the culling removes the near face, which is wound clockwise on screen, so the
    // centre stays black.
    GetDevice().states.cullMode = CullMode::Clockwise;
    box.faces = {0};
    actor->DrawAll();
    EXPECT_EQ(Centre(), kBlack);
}

TEST_F(ActorEffect, DepthCoversTheWholeRangeFromNearToFar) {
    REQUIRE_SCENE();
    Solid box(meshes);
    // The near face is at z = 6.2 - 0.5 = 5.7, which is 8.7 units from the eye and still inside
    // the far plane at 10.
    box.world =
        MatrixScaling(4, 4, 1) * MatrixTranslation(0, 0, 6.2f); // near face 2.2 units before the far plane
    actor->DrawAll();
    EXPECT_GT(Red(Centre()), 150u);

    scene.Clear(kBlack);
    // Here the near face is at z = 7.5, or 10.5 units from the eye.
    box.world = MatrixScaling(4, 4, 1) * MatrixTranslation(0, 0, 8.0f); // entirely beyond the far plane
    actor->DrawAll();
    EXPECT_EQ(Centre(), kBlack);

    // Geometry nearer than the near plane is clipped: the near face goes, the far face is culled.
    scene.Clear(kBlack);
    // With a matrix that maps depth to 0..1, a face at 1.5 and planes at 2 and 10 gets 1.25 * (1 -
    // 2 / 1.5), about -0.42. OpenGL's default range of -1..1 would let that through, so this
    // catches a device that clips at -1 instead of 0.
    GetDevice().SetTransform(TransformKind::Projection,
                             MatrixPerspectiveFovLH(0.7853982f, 1.0f, 2.0f, 10.0f));
    box.world = MatrixScaling(4, 4, 2) * MatrixTranslation(0, 0, -0.5f); // faces at 1.5 and 3.5 from the eye
    actor->DrawAll();
    EXPECT_EQ(Centre(), kBlack);
    GetDevice().SetTransform(TransformKind::Projection,
                             MatrixPerspectiveFovLH(0.7853982f, 1.0f, 0.1f, 10.0f));
    box.colour = {1, 0, 0, 1};

    // The nearer of two boxes wins whichever is drawn first.
    scene.Clear(kBlack);
    Solid near(meshes);
    near.world = MatrixTranslation(0, 0, -1);
    box.world = MatrixScaling(4, 4, 1) * MatrixTranslation(0, 0, 2);
    box.colour = {0, 0, 1, 1};
    // The nearer box is listed first, so if the list is drawn in order only the depth test keeps
    // the blue one from covering it.
    actor->DrawList({&near, &box});
    EXPECT_GT(Red(Centre()), 150u);
    EXPECT_LT(Blue(Centre()), 40u);
    // The blue box fills the whole view, 2 units to each side where 1.86 are visible, while the
    // red one reaches only about 26 pixels from the centre. Pixel (3, 3) is 29 away and sees past
    // it.
    EXPECT_GT(Blue(scene.Pixel(3, 3)), 100u);
}

TEST_F(ActorEffect, TheHighlightTurnsAnActorIntoBrightGlassOverWhatIsBehind) {
    REQUIRE_SCENE();
    Solid behind(meshes);
    behind.world = MatrixScaling(4, 4, 1) * MatrixTranslation(0, 0, 2);
    behind.colour = {0, 0, 1, 1};
    Solid front(meshes);
    front.world = MatrixTranslation(0, 0, -1);
    // The blue box has to be in the picture before the glass is blended over it. The highlight is
    // a setting of the effect and not of an object, hence one DrawList call for each state.
    actor->DrawList({&behind});
    actor->effect->SetBool("bHighlight", true);
    actor->DrawList({&front});
    const uint32_t glass = Centre();
    EXPECT_GT(Blue(glass), 60u) << "what is behind shows through: " << std::hex << glass;
    // Neither box has any green in its colour, so green here can only come from the highlight.
    EXPECT_GT(Green(glass), 60u) << "and the glass glows: " << std::hex << glass;

    actor->effect->SetBool("bHighlight", false);
    // There is no clear in between: the box is drawn again in the same place and must cover its
    // own glass image.
    actor->DrawList({&front});
    EXPECT_LT(Blue(Centre()), 40u);
    EXPECT_LT(Green(Centre()), 40u);
}

TEST_F(ActorEffect, TheEnvironmentMapAddsItsReflection) {
    REQUIRE_SCENE();
    // All six faces are the same single green texel, so the result does not depend on which way
    // the reflection points.
    TextureData green{TextureType::Cube, {}};
    for (int face = 0; face < 6; ++face) {
        green.faces.push_back({Image(1, 1, 0xFF00FF00u)});
    }
    const auto cube = GetDevice().CreateTexture(green);
    ASSERT_NE(cube, nullptr);
    actor->effect->SetTexture("cubeTex", cube.get());
    Solid box(meshes);
    actor->DrawAll();
    // The same box is drawn twice in the same place and only the switch differs, so the gain in
    // green is measured against the lit colour instead of a fixed value.
    const uint32_t plain = Centre();
    actor->effect->SetBool("useEnvMap", true);
    actor->DrawAll();
    const uint32_t reflecting = Centre();
    EXPECT_GT(Green(reflecting), Green(plain) + 10) << std::hex << plain << " " << reflecting;
}

TEST_F(ActorEffect, AModelWithTwoMaterialsDrawsBothColours) {
    REQUIRE_SCENE();
    ScratchFolder folder;
    // Two quads side by side in the plane z = 0, the left with material 0 and the right with
    // material 1. Their corners run clockwise as the camera sees them, otherwise culling would
    // remove them.
    const std::vector<XQuad> quads = {
        {{{-1, 0.5f, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}, {-1, -0.5f, 0}}, 0},
        {{{0, 0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}, {0, -0.5f, 0}}, 1},
    };
    folder.Write("two.x", XModelText(quads, {{1, 0, 0, 1}, {0, 0, 1, 1}}));
    Solid model(meshes);
    model.model = folder.Path("two.x");
    // The default red would keep the blue material from showing.
    model.colour = {1, 1, 1, 1};
    actor->DrawAll();
    // At 3 units one pixel is about 0.039 units wide, so 8 pixels from the centre is 0.31, well
    // inside each quad. The last check, 24 pixels up, is at 0.93, above their top edge at 0.5.
    const uint32_t left = scene.Pixel(kSize / 2 - 8, kSize / 2);
    const uint32_t right = scene.Pixel(kSize / 2 + 8, kSize / 2);
    EXPECT_GT(Red(left), 150u) << std::hex << left;
    EXPECT_LT(Blue(left), 40u) << std::hex << left;
    EXPECT_GT(Blue(right), 150u) << std::hex << right;
    EXPECT_LT(Red(right), 40u) << std::hex << right;
    EXPECT_EQ(scene.Pixel(kSize / 2, 8), kBlack);
}

} // namespace
