/*
 * Checks how a frame of the scene is put together without drawing it: a device that records each
 * draw with its render states and uniforms stands in for the real one. The fixture builds a game
 * in play with stage, ball, camera and sky, and runs one frame so that play has begun. Tests then
 * place boxes, and either call BuildDrawLists and look at the stage's front and back lists, or run
 * a whole frame and examine the recorded draws by position. Those positions carry meaning, so a
 * change to the draw order or to a mesh's number of draws shifts the expected indices.
 */
#include "engine/EngineState.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "game/Game.h"
#include "platform/ScriptedHost.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/HLSL.h"
#include "render/HLSLObject.h"
#include "render/Meshes.h"
#include "render/support/RecordingDevice.h"
#include "stage/Stage.h"
#include "storage/SaveData.h"
#include "support/Effects.h"
#include "support/HostWindow.h"
#include "support/TempFolder.h"
#include "ui/PanelGui.h"
#include "world/Actor.h"
#include "world/CreateActor.h"
#include "world/GoalFlag.h"
#include "world/Pibo.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

Matrix At(const Vector3& p) {
    return MatrixTranslation(p.x, p.y, p.z);
}

// Draws one triangle through whichever effect draws it, so the device records the states in force.
class Marker : public HLSLObject {
public:
    explicit Marker(const std::string& key)
        : buffer(GetDevice().CreateVertexBuffer(3 * sizeof(PositionNormalUvVertex))) {
        AttachEffect(key);
    }
    // Nothing to set: the marker is there for the states around its draw, and its vertices are
    // never filled in.
    void SetEffectParameters(Effect*) override {}
    bool Draw(Effect*) override {
        GetDevice().SetStreamSource(buffer.get(), sizeof(PositionNormalUvVertex));
        GetDevice().SetVertexFormat(VertexFormat::PositionNormalUv);
        return GetDevice().DrawPrimitive(PrimitiveType::TriangleList, 0, 1);
    }
    std::shared_ptr<GpuVertexBuffer> buffer;
};

// The stage's frame on the recording device: the effects of the scene, the sky (untextured), the
// camera, the ball (with a marker drawn by the ball's effect) and boxes of level 0 around it.
class ScenePassTest : public ::testing::Test, protected ScriptedHostAndWindow {
protected:
    void SetUp() override {
        meshes.BuildBoxMesh();
        LoadAllEffects();
        game = new Game();
        game->phase = GamePhase::PLAYING;
        camera = Camera::Create();
        stage = new Stage(*game, game->saveData);
        ball = new Pibo();
        ball->world.SetRow(3, {0, 0, 0});
        ball->SetParent(stage);
        ball->board = stage;
        // The current folder belongs to the whole process, so TearDown has to put it back, both
        // for later tests and so that the temporary folder is no longer in use when it is
        // destroyed.
        std::filesystem::current_path(empty.root); // no layer pictures
        new DayNightCycleSkyBox(SkyCycleMode::SYNC_LOCAL_DATETIME, 0);
        ballMarker = std::make_unique<Marker>("PIBO");
        window.Frame(); // begin play
    }
    void TearDown() override {
        // The marker goes first, while the effect it attached to and the rest of the engine state
        // are still there.
        ballMarker.reset();
        ResetEngineState();
        std::filesystem::current_path(previousFolder);
    }

    // Adds a cube to level 0 only, so it is listed only while level 0 is the one in use. The
    // returned pointer is for comparing and adjusting, not for deleting.
    Actor* Box(const Vector3& at) {
        const Matrix local = At(at);
        Actor* actor = CreateActor(uint8_t(ActorType::CUBE), &local.m[0][0], stage, "");
        stage->levelActors[0].push_back(actor);
        return actor;
    }
    // One frame; returns what the device drew on the screen in it.
    std::vector<RecordedDraw> Frame() {
        // The device's records pile up from frame to frame, SetUp's first frame included, so they
        // are emptied before the frame under test.
        gpu.device.draws.clear();
        gpu.device.stencilClears.clear();
        window.Frame();
        std::vector<RecordedDraw> onScreen;
        // A null target is the screen. Draws into a texture are dropped, which keeps them from
        // shifting the indices the tests count on.
        std::copy_if(gpu.device.draws.begin(), gpu.device.draws.end(), std::back_inserter(onScreen),
                     [](const RecordedDraw& draw) { return draw.target == nullptr; });
        return onScreen;
    }
    // at() throws if the draw has no bHighlight uniform, so this is asked only of draws by the
    // actors and the flag, not of the ball's marker or the sky.
    static bool Highlighted(const RecordedDraw& draw) { return draw.uniforms.at("bHighlight").integer != 0; }

    // Declared ahead of the meshes and the marker because members are destroyed in reverse order:
    // the device must outlive the buffers made on it.
    ScopedRecordingDevice gpu;
    Meshes meshes;
    Game* game = nullptr;
    Camera* camera = nullptr;
    Stage* stage = nullptr;
    Pibo* ball = nullptr;
    std::filesystem::path previousFolder = std::filesystem::current_path();
    TempFolder empty;
    std::unique_ptr<Marker> ballMarker;
};

TEST_F(ScenePassTest, ActorsSplitByDistanceFromTheEyeComparedWithTheBall) {
    camera->eye = {0, 0, -10};
    // The ball is 10 from the eye. This box is 5 away and alsoNearer about 6.1, so both go in
    // front; farther is 15 away and goes behind.
    Actor* nearer = Box({0, 0, -5});
    Actor* sameDistance = Box({6, 0, -2}); // 10 from the eye, as the ball at the origin
    Actor* farther = Box({0, 0, 5});
    Actor* inactive = Box({0, 0, -6});
    // At 4 from the eye it would belong in front, but an inactive actor must appear in neither
    // list.
    inactive->inactive = true;
    Actor* alsoNearer = Box({1, 0, -4});
    stage->BuildDrawLists();
    EXPECT_EQ(stage->frontActors, (std::vector<HLSLObject*>{nearer, alsoNearer}));
    EXPECT_EQ(stage->backActors, (std::vector<HLSLObject*>{sameDistance, farther}))
        << "an actor exactly as far as the ball goes behind it";
}

TEST_F(ScenePassTest, ListsComeFromTheLevelInUse) {
    camera->eye = {0, 0, -10};
    Box({0, 0, 5});
    const Matrix local = At({0, 0, 5});
    Actor* onTitleLevel = CreateActor(uint8_t(ActorType::CUBE), &local.m[0][0], stage, "");
    // Both boxes stand at the same spot, behind the ball, so only the choice of level can decide
    // which one is listed.
    stage->levelActors[2].push_back(onTitleLevel);
    game->phase = GamePhase::TITLE;
    game->shownLevel = 2;
    stage->BuildDrawLists();
    EXPECT_EQ(stage->backActors, (std::vector<HLSLObject*>{onTitleLevel}));
    game->phase = GamePhase::PLAYING;
    game->saveData.stage = 2;
    stage->BuildDrawLists();
    EXPECT_EQ(stage->backActors, (std::vector<HLSLObject*>{onTitleLevel}));
}

TEST_F(ScenePassTest, StencilSequenceMarksTheBallAndHighlightsWhatCoversIt) {
    // Mode 0 leaves the eye where the test puts it when a frame runs.
    camera->mode = 0;
    camera->eye = {0, 5, -20};
    Box({0, 0, 5});  // behind the ball
    Box({0, 0, -5}); // in front of it
    const std::vector<RecordedDraw> draws = Frame();
    EXPECT_EQ(gpu.device.stencilClears, (std::vector<uint8_t>{0}));

    // back box (6 faces), flag (11 quads), ball marker, front box highlighted (6), front box (6), and
    // the sky last, behind all of them
    ASSERT_EQ(draws.size(), 6 + 11 + 1 + 6 + 6 + 1u);
    auto expectStencil = [&](size_t from, size_t count, uint32_t ref, CompareFunc func, const char* what) {
        for (size_t i = from; i < from + count; ++i) {
            const RenderStates& s = draws[i].states;
            EXPECT_TRUE(s.stencilEnable) << what;
            EXPECT_EQ(s.stencilRef, ref) << what;
            EXPECT_EQ(s.stencilFunc, func) << what;
            EXPECT_EQ(s.stencilPass, StencilOp::Replace) << what;
            EXPECT_EQ(s.stencilFail, StencilOp::Keep) << what;
            // Keeping the value on a depth failure means that parts of the ball hidden by
            // something already drawn are not marked with 2.
            EXPECT_EQ(s.stencilDepthFail, StencilOp::Keep) << what;
            EXPECT_EQ(s.stencilMask, 0xFFu) << what;
            EXPECT_TRUE(s.depthEnable) << what;
            EXPECT_EQ(s.depthFunc, CompareFunc::LessEqual) << what;
        }
    };
    // The test compares the reference with the stored value. Back actors pass over 0 (1 >= 0) and
    // leave 1; the ball passes over 0 or 1 and leaves 2; the highlight passes only where 2 is
    // stored; the last pass fails there, as 1 >= 2 is false.
    expectStencil(0, 6 + 11, 1, CompareFunc::GreaterEqual, "back actors and flag");
    expectStencil(17, 1, 2, CompareFunc::GreaterEqual, "ball");
    expectStencil(18, 6, 2, CompareFunc::Equal, "front actors over the ball");
    // Pixels nothing has drawn yet still hold 0: everything but the ball's 2 passes.
    expectStencil(24, 6, 1, CompareFunc::GreaterEqual, "front actors elsewhere");
    // The sky fills what nothing covered: depth tested, opaque, and nothing reads the stencil after it.
    const RenderStates& sky = draws[30].states;
    EXPECT_TRUE(draws[30].samplers.contains("tex_Sky")) << "the composed sky";
    EXPECT_TRUE(sky.depthEnable);
    EXPECT_EQ(sky.depthFunc, CompareFunc::LessEqual);
    EXPECT_FALSE(sky.depthWrite);
    EXPECT_FALSE(sky.stencilEnable);
    EXPECT_FALSE(sky.alphaBlendEnable);
    for (size_t i = 0; i < 17; ++i) {
        EXPECT_FALSE(Highlighted(draws[i]));
    }
    for (size_t i = 18; i < 24; ++i) {
        EXPECT_TRUE(Highlighted(draws[i]));
    }
    for (size_t i = 24; i < 30; ++i) {
        EXPECT_FALSE(Highlighted(draws[i]));
    }
    // Reads the device's state after the frame, not the copy kept with a draw.
    EXPECT_FALSE(gpu.device.states.stencilEnable) << "off again for the GUI";
}

TEST_F(ScenePassTest, ActorEffectFollowsTheEyeExceptAfterTheGoal) {
    Box({0, 0, 5});
    camera->mode = 0;
    struct Case {
        GamePhase phase;
        Vector3 eye;
        Vector4 cameraPos;
        bool envMap;
    };
    // The rows depend on their order. STAGE_CLEARED moves the eye to {7, 8, 9} but still expects
    // {4, 5, 6}, the position left by the PLAYING row; PAUSED then takes up the new eye.
    for (const Case& c : {Case{GamePhase::TITLE, {1, 2, 3}, {1, 2, 3, 1}, false},
                          Case{GamePhase::PLAYING, {4, 5, 6}, {4, 5, 6, 1}, true},
                          Case{GamePhase::STAGE_CLEARED, {7, 8, 9}, {4, 5, 6, 1}, true},
                          Case{GamePhase::PAUSED, {7, 8, 9}, {7, 8, 9, 1}, true}}) {
        game->phase = c.phase;
        camera->eye = c.eye;
        const std::vector<RecordedDraw> draws = Frame();
        // The first draw carrying cameraPos stands for the actor effect, wherever it falls in the
        // frame.
        const auto box = std::find_if(draws.begin(), draws.end(), [](const RecordedDraw& draw) {
            return draw.uniforms.contains("cameraPos");
        });
        ASSERT_NE(box, draws.end());
        const float* pos = box->uniforms.at("cameraPos").values;
        EXPECT_EQ((Vector4{pos[0], pos[1], pos[2], pos[3]}), c.cameraPos) << int(c.phase);
        EXPECT_EQ(box->uniforms.at("useEnvMap").integer != 0, c.envMap) << int(c.phase);
    }
}

TEST_F(ScenePassTest, WidgetsDrawLastOverTheSceneWithoutTheStencil) {
    // The two panels cover the same rectangle, so their order matters on screen; their vertex
    // buffers tell them apart in the records.
    auto* bottom = new PanelGui(50, 50, 10, 10, {1, 1, 1, 1}, 0, 0);
    auto* top = new PanelGui(50, 50, 10, 10, {1, 1, 1, 1}, 0, 0);
    top->layer = 0;
    Box({0, 0, 5});

    const std::vector<RecordedDraw> draws = Frame();
    // Two panels and at least one scene draw: this keeps size() - 2 in range and makes front() a
    // draw other than the panels'.
    ASSERT_GE(draws.size(), 3u);
    EXPECT_EQ(draws[draws.size() - 2].vertices, bottom->vertexBuffer.get());
    EXPECT_EQ(draws.back().vertices, top->vertexBuffer.get());
    EXPECT_FALSE(draws.back().states.stencilEnable);
    EXPECT_NE(draws.back().program, draws.front().program) << "through the panel effect, not the scene's";
}

} // namespace
