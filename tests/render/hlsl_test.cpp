/*
 * Runs the effect registry and its draw protocol on a recording device, whose stored draws carry
 * the uniforms, samplers and textures they were issued with. An HLSL registers under a key when
 * created; AttachEffect looks that key up, so the effect has to exist first, and adds the object
 * to its list. A draw call begins the effect, calls InitEffect on the first object the effect ever
 * draws, then SetEffectParameters and Draw on one object after another until a Draw returns false.
 * Registry and device are global, so the fixture resets the engine state after each test.
 */
#include "engine/EngineState.h"
#include "render/HLSL.h"
#include "render/HLSLObject.h"
#include "render/support/RecordingDevice.h"
#include "support/DebugRecorder.h"
#include "support/Effects.h"

#include <gtest/gtest.h>

namespace {

const std::string kActorPath = EffectPath("ACTOR");

// Writes down every call the draw protocol makes on it.
class Probe : public HLSLObject {
public:
    // The log is held by reference, so it has to outlive the probe; the fixture's log does.
    // Passing continues as false makes Draw report failure after logging its call.
    Probe(std::vector<std::string>& log, std::string name, bool continues = true)
        : log(log), name(std::move(name)), continues(continues) {}
    void InitEffect(Effect* drawing) override {
        EXPECT_EQ(drawing, effect);
        log.push_back(name + ".InitEffect");
    }
    void SetEffectParameters(Effect*) override { log.push_back(name + ".Set"); }
    bool Draw(Effect*) override {
        log.push_back(name + ".Draw");
        return continues;
    }

private:
    std::vector<std::string>& log;
    std::string name;
    bool continues;
};

// Draws one triangle with parameters chosen by the test.
class Triangle : public HLSLObject {
public:
    Triangle() : buffer(GetDevice().CreateVertexBuffer(3 * sizeof(PositionNormalUvVertex))) {}
    std::function<void(Effect*)> setParameters = [](Effect*) {};
    // The default captures this, so a copied Triangle would draw with the buffer of the original.
    // Tests replace the function in place.
    std::function<void(Effect*)> draw = [this](Effect*) { DrawNow(); };
    void SetEffectParameters(Effect* drawing) override { setParameters(drawing); }
    bool Draw(Effect* drawing) override {
        draw(drawing);
        return true;
    }
    void DrawNow() {
        GetDevice().SetStreamSource(buffer.get(), sizeof(PositionNormalUvVertex));
        GetDevice().SetVertexFormat(VertexFormat::PositionNormalUv);
        EXPECT_TRUE(GetDevice().DrawPrimitive(PrimitiveType::TriangleList, 0, 1));
    }
    std::shared_ptr<GpuVertexBuffer> buffer;
};

class HlslTest : public ::testing::Test {
protected:
    // Engine state is reset in the body, while gpu still exists; members are destroyed afterwards.
    ~HlslTest() override { ResetEngineState(); }
    ScopedRecordingDevice gpu;
    std::vector<std::string> log;
};

// Keys may repeat, and the one registered earliest wins. ACTO and ACTORS show that neither a
// prefix nor a longer name matches, and SKYBOX that an effect not loaded gives null.
TEST_F(HlslTest, FindGivesTheFirstEffectWithTheExactKey) {
    auto* first = new HLSL(kActorPath, "ACTOR");
    auto* second = new HLSL(kActorPath, "ACTOR");
    auto* pibo = LoadEffect("PIBO");
    EXPECT_EQ(HLSL::Effects, (std::vector<HLSL*>{first, second, pibo}));
    EXPECT_EQ(HLSL::Find("ACTOR"), first);
    EXPECT_EQ(HLSL::Find("PIBO"), pibo);
    EXPECT_EQ(HLSL::Find("ACTO"), nullptr);
    EXPECT_EQ(HLSL::Find("ACTORS"), nullptr);
    EXPECT_EQ(HLSL::Find("SKYBOX"), nullptr);
}

// Each case draws in its own order; the expected log must hold one InitEffect, at the front, for
// whichever probe is reached first.
TEST_F(HlslTest, TheFirstDrawnObjectIsPreparedOnceWhicheverDrawReachesIt) {
    const struct {
        const char* name;
        std::function<void(HLSL&, Probe&, Probe&)> draws;
        std::vector<std::string> expected;
    } cases[] = {
        {"single draw first",
         [](HLSL& h, Probe&, Probe& b) {
             // b stands second in the list, yet is drawn first and so is the one prepared; DrawAll
             // then goes straight to a's parameters.
             h.DrawOne(&b);
             h.DrawAll();
         },
         {"b.InitEffect", "b.Set", "b.Draw", "a.Set", "a.Draw", "b.Set", "b.Draw"}},
        {"whole list first",
         [](HLSL& h, Probe&, Probe& b) {
             h.DrawAll();
             h.DrawOne(&b);
         },
         {"a.InitEffect", "a.Set", "a.Draw", "b.Set", "b.Draw", "b.Set", "b.Draw"}},
        {"caller's list first",
         [](HLSL& h, Probe& a, Probe& b) {
             h.DrawList({&b, &a});
             h.DrawList({&a});
         },
         {"b.InitEffect", "b.Set", "b.Draw", "a.Set", "a.Draw", "a.Set", "a.Draw"}},
        {"null single draw draws the list",
         [](HLSL& h, Probe&, Probe&) { EXPECT_TRUE(h.DrawOne(nullptr)); },
         {"a.InitEffect", "a.Set", "a.Draw", "b.Set", "b.Draw"}},
    };
    for (const auto& c : cases) {
        log.clear();
        auto* hlsl = new HLSL(kActorPath, "ACTOR");
        Probe a(log, "a"), b(log, "b");
        a.AttachEffect("ACTOR");
        b.AttachEffect("ACTOR");
        c.draws(*hlsl, a, b);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_TRUE(hlsl->prepared);
        // Find returns the first match, so an effect left over from this case would catch the next
        // case's probes.
        GameObject::Destroy(hlsl);
    }
}

// The attached probe must stay untouched: DrawList looks at the caller's list alone, and with no
// object to call InitEffect on, the effect stays unprepared for a later draw.
TEST_F(HlslTest, AnEmptyListBeginsAndEndsButCallsNothing) {
    auto* hlsl = new HLSL(kActorPath, "ACTOR");
    Probe a(log, "a");
    a.AttachEffect("ACTOR");
    auto texture = GetDevice().CreateDynamicTexture(1, 1);
    hlsl->effect->SetTexture("tex_Diffuse", texture.get());

    hlsl->DrawList({});

    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(hlsl->prepared);
    EXPECT_EQ(GetDevice().GetTexture(0), texture.get()); // the pass began: parameters went out
    EXPECT_EQ(GetDevice().CurrentProgram(), nullptr);    // and ended
    EXPECT_TRUE(hlsl->effect->Begin(nullptr));           // End was called, so it can begin again
}

// b logs its Draw and then returns false, so c is not visited. Begin succeeding afterwards shows
// that the early exit still went through End, as a begun effect refuses a second Begin.
TEST_F(HlslTest, AnObjectWhoseDrawFailsEndsTheListButTheEffectStillEnds) {
    auto* hlsl = new HLSL(kActorPath, "ACTOR");
    Probe a(log, "a"), b(log, "b", false), c(log, "c");
    for (Probe* p : {&a, &b, &c}) {
        p->AttachEffect("ACTOR");
    }
    hlsl->DrawAll();
    EXPECT_EQ(log, (std::vector<std::string>{"a.InitEffect", "a.Set", "a.Draw", "b.Set", "b.Draw"}));
    EXPECT_TRUE(hlsl->effect->Begin(nullptr));
}

TEST_F(HlslTest, AMissingEffectFileDrawsNothingWhileOtherEffectsDraw) {
    // Has to exist before the effects are created, since their constructors write the messages.
    DebugRecorder debugLog;
    auto* broken = new HLSL("resources/shader/NoSuchEffect.glfx", "GUI-PANEL");
    auto* actor = new HLSL(kActorPath, "ACTOR");
    const std::string output = debugLog.Text();
    EXPECT_NE(output.find("[ HLSL ] resources/shader/NoSuchEffect.glfx: 初期化に失敗しました\n"),
              std::string::npos);
    EXPECT_NE(output.find("[ HLSL ] resources/shader/Actor.glfx: 初期化に成功しました\n"), std::string::npos);

    EXPECT_EQ(broken->effect, nullptr);
    EXPECT_EQ(HLSL::Find("GUI-PANEL"), broken); // still registered under its key
    Probe panel(log, "panel");
    panel.AttachEffect("GUI-PANEL");
    EXPECT_EQ(panel.effect, nullptr);
    // Attaching works without a loaded effect: the probe's pointer is null, but it still joins the
    // list.
    EXPECT_EQ(broken->objects, (std::vector<HLSLObject*>{&panel}));
    Triangle triangle;
    triangle.AttachEffect("ACTOR");

    broken->DrawAll();
    // A missing effect counts as success here, with nothing drawn and no call on the probe.
    EXPECT_TRUE(broken->DrawOne(&panel));
    broken->DrawList({&panel});
    actor->DrawAll();

    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(broken->prepared);
    EXPECT_EQ(gpu.device.draws.size(), 1u);
}

// A setter returns true when the effect has a parameter of that name and a fitting kind. Each row
// is therefore a contract with one shader file, which fails if the file renames or drops a listed
// parameter.
TEST_F(HlslTest, EveryShippedEffectOffersItsParametersAndTheMainTechnique) {
    const struct {
        const char* file;
        std::vector<std::string> matrices, vectors, floats, ints, bools, textures, cubes;
    } effects[] = {
        {"DayNightCycleSkyBox",
         {"mat_World", "mat_View", "mat_Proj", "mat_LocalWorld"},
         {"mulColor"},
         {},
         {},
         {},
         {"tex_Diffuse"},
         {}},
        {"Actor",
         {"mat_World", "mat_View", "mat_Proj", "mat_LocalWorld"},
         {"lightColor", "vec_LightDirection", "mulColor", "cameraPos"},
         {},
         {},
         {"useEnvMap", "bHighlight"},
         {"tex_Diffuse"},
         {"cubeTex"}},
        {"Pibo",
         {"mat_World", "mat_View", "mat_Proj", "mat_LocalWorld", "mat_LocalWorld_NoRotation"},
         {"lightColor", "mulColor"},
         {},
         {},
         {},
         {"tex_Diffuse"},
         {}},
        {"GuiDefault", {"mat_World", "mat_Proj"}, {"mulColor"}, {}, {}, {}, {"tex_Diffuse"}, {}},
        {"GuiPanel",
         {"mat_World", "mat_Proj", "mat_World_OnlyPosition"},
         {"mulColor", "vec_ScreenPos"},
         {"width", "height", "outerBorderRadius", "innerBorderRadius"},
         {"enum_BorderType"},
         {},
         {"tex_Diffuse"},
         {}},
    };
    for (const auto& e : effects) {
        const std::string path = std::string("resources/shader/") + e.file + ".glfx";
        std::string error;
        const std::unique_ptr<Effect> effect = Effect::CreateFromFile(path, error);
        ASSERT_NE(effect, nullptr) << path << ": " << error;
        EXPECT_TRUE(effect->SetTechnique("Main")) << path;
        for (const auto& name : e.matrices) {
            EXPECT_TRUE(effect->SetMatrix(name, Matrix())) << path << " " << name;
        }
        for (const auto& name : e.vectors) {
            EXPECT_TRUE(effect->SetVector(name, {})) << path << " " << name;
        }
        for (const auto& name : e.floats) {
            EXPECT_TRUE(effect->SetFloat(name, 0)) << path << " " << name;
        }
        for (const auto& name : e.ints) {
            EXPECT_TRUE(effect->SetInt(name, 0)) << path << " " << name;
        }
        for (const auto& name : e.bools) {
            EXPECT_TRUE(effect->SetBool(name, true)) << path << " " << name;
        }
        auto texture = GetDevice().CreateDynamicTexture(1, 1);
        for (const auto& name : e.textures) {
            EXPECT_TRUE(effect->SetTexture(name, texture.get())) << path << " " << name;
        }
        // The same one-texel texture is offered to cube parameters; the check is whether the
        // parameter accepts a texture, and nothing is drawn with it.
        for (const auto& name : e.cubes) {
            EXPECT_TRUE(effect->SetTexture(name, texture.get())) << path << " " << name;
        }
    }
}

// The object draws three times in one pass. The first two draws carry 0.1, 0.2, 0.3, 0.4, because
// the new colour set between them is merely stored; the third follows CommitChanges and carries 1,
// 1, 0, 1. The object does not commit what it sets in SetEffectParameters, so the draw loop has to
// send that before Draw.
TEST_F(HlslTest, ParametersReachADrawOnlyOnceCommitted) {
    auto* hlsl = new HLSL(kActorPath, "ACTOR");
    Triangle triangle;
    triangle.AttachEffect("ACTOR");
    triangle.setParameters = [](Effect* e) {
        EXPECT_TRUE(e->SetVector("mulColor", {0.1f, 0.2f, 0.3f, 0.4f}));
    };
    triangle.draw = [&](Effect* e) {
        triangle.DrawNow();
        EXPECT_TRUE(e->SetVector("mulColor", {1, 1, 0, 1}));
        triangle.DrawNow(); // not committed yet
        EXPECT_TRUE(e->CommitChanges());
        triangle.DrawNow();
    };
    // Set outside any pass: goes out with the next pass.
    EXPECT_TRUE(hlsl->effect->SetBool("bHighlight", true));
    hlsl->DrawAll();

    const auto& draws = gpu.device.draws;
    ASSERT_EQ(draws.size(), 3u);
    const auto mulColor = [](const RecordedDraw& d) {
        const auto& v = d.uniforms.at("mulColor").values;
        return Vector4{v[0], v[1], v[2], v[3]};
    };
    EXPECT_EQ(mulColor(draws[0]), (Vector4{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(mulColor(draws[1]), (Vector4{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(mulColor(draws[2]), (Vector4{1, 1, 0, 1}));
    EXPECT_EQ(draws[0].uniforms.at("bHighlight").integer, 1);
}

// Setting tex_Diffuse also binds stage zero, and a later device call replaces that binding while
// the effect's sampler keeps picture. The second object sets the same picture again and must get
// stage zero back, so setting a texture equal to the current one cannot be skipped as unchanged.
TEST_F(HlslTest, TheEffectTextureTakesStageZeroUntilADrawableBindsItsOwn) {
    auto* hlsl = LoadEffect("PIBO");
    auto picture = GetDevice().CreateDynamicTexture(1, 1);
    auto surface = GetDevice().CreateDynamicTexture(1, 1);
    Triangle ball, other;
    ball.AttachEffect("PIBO");
    other.AttachEffect("PIBO");
    ball.setParameters = [&](Effect* e) { e->SetTexture("tex_Diffuse", picture.get()); };
    ball.draw = [&](Effect*) {
        GetDevice().SetTexture(0, surface.get());
        ball.DrawNow();
    };
    other.setParameters = [&](Effect* e) { e->SetTexture("tex_Diffuse", picture.get()); };
    hlsl->DrawAll();

    const auto& draws = gpu.device.draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture0, surface.get());
    EXPECT_EQ(draws[0].samplers.at("tex_Diffuse"), picture.get());
    EXPECT_EQ(draws[1].texture0, picture.get());
}

TEST_F(HlslTest, CameraMatricesComeFromTheDevice) {
    // The pointer is not kept: the registry holds the effect, and Find fetches it below.
    new HLSL(kActorPath, "ACTOR");
    Triangle triangle;
    triangle.AttachEffect("ACTOR");
    const Matrix view = MatrixLookAtLH({0, 3, -5}, {0, 0, 0}, {0, 1, 0});
    const Matrix projection = MatrixPerspectiveFovLH(0.8f, 16.0f / 9.0f, 0.1f, 100.0f);
    GetDevice().SetTransform(TransformKind::View, view);
    GetDevice().SetTransform(TransformKind::Projection, projection);
    // SetCameraMatrices takes the transforms from the device during the draw, so they have to be
    // set before DrawAll.
    triangle.setParameters = [&](Effect*) { triangle.SetCameraMatrices(); };
    HLSL::Find("ACTOR")->DrawAll();

    EXPECT_EQ(triangle.matWorld, Matrix::Identity());
    EXPECT_EQ(triangle.matView, view);
    EXPECT_EQ(triangle.matProj, projection);
    ASSERT_EQ(gpu.device.draws.size(), 1u);
    const auto& uniforms = gpu.device.draws[0].uniforms;
    EXPECT_EQ(std::vector<float>(uniforms.at("mat_View").values, uniforms.at("mat_View").values + 16),
              std::vector<float>(&view.m[0][0], &view.m[0][0] + 16));
    // Index 11 is row 2, column 3, which is 1 in a left-handed perspective matrix; the mirrored
    // place, row 3, column 2, holds about -0.1 here, so a transposed upload would show.
    EXPECT_EQ(uniforms.at("mat_Proj").values[11], projection.m[2][3]);
}

TEST_F(HlslTest, ObjectsLeaveTheListWhenDestroyedInEitherOrder) {
    auto* hlsl = new HLSL(kActorPath, "ACTOR");
    auto a = std::make_unique<Probe>(log, "a");
    auto b = std::make_unique<Probe>(log, "b");
    a->AttachEffect("ACTOR");
    b->AttachEffect("ACTOR");
    a.reset();
    EXPECT_EQ(hlsl->objects, (std::vector<HLSLObject*>{b.get()}));
    hlsl->DrawAll();
    EXPECT_EQ(log, (std::vector<std::string>{"b.InitEffect", "b.Set", "b.Draw"}));

    // At exit the registry may delete the effect first.
    GameObject::Destroy(hlsl);
    // Destroying the effect clears the pointer in objects still attached, so that b, destroyed
    // last, does not reach for a list that is gone.
    EXPECT_EQ(b->effect, nullptr);
    EXPECT_EQ(HLSL::Find("ACTOR"), nullptr);
    b.reset();
}

// Walks through the required order: Begin, BeginPass, EndPass, End. Calls out of turn return false
// and leave the state as it was, which the later successes rely on.
TEST_F(HlslTest, EffectParametersAreCheckedByNameAndKind) {
    auto* hlsl = LoadEffect("GUI-PANEL");
    Effect& effect = *hlsl->effect;
    // The name exists, but as a vector; a known name with the wrong kind is refused just like an
    // unknown one.
    EXPECT_FALSE(effect.SetFloat("mulColor", 1));
    EXPECT_FALSE(effect.SetVector("width", {}));
    EXPECT_FALSE(effect.SetMatrix("noSuchMatrix", Matrix()));
    EXPECT_TRUE(effect.SetBool("enum_BorderType", true)); // int and bool mix, as the game relies on
    EXPECT_FALSE(effect.SetTechnique("Other"));
    EXPECT_FALSE(effect.BeginPass(0)); // not begun
    EXPECT_FALSE(effect.CommitChanges());
    EXPECT_FALSE(effect.EndPass());
    EXPECT_FALSE(effect.End());
    uint32_t passes = 0;
    EXPECT_TRUE(effect.Begin(&passes));
    EXPECT_EQ(passes, 1u);
    EXPECT_FALSE(effect.Begin(&passes));
    EXPECT_FALSE(effect.BeginPass(1));
    EXPECT_TRUE(effect.BeginPass(0));
    EXPECT_FALSE(effect.End()); // the pass is still open
    EXPECT_TRUE(effect.EndPass());
    EXPECT_TRUE(effect.End());
}

} // namespace
