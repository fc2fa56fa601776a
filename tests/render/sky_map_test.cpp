// When the sky's cube map is drawn again, and how, on the recording device: only for a change a
// player could see; soft faces at once while the layers keep moving, a sharp map a little each frame
// behind the one shown; each face cleared and drawn with the layers as they reach the screen, and
// the screen's target, states and camera back afterwards.
#include "engine/EngineState.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/HLSL.h"
#include "render/SkyBox.h"
#include "render/SkyCubeMap.h"
#include "render/support/RecordingDevice.h"
#include "storage/SaveData.h"
#include "support/Effects.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Holds a sky that is neither begun nor ticked, so the layers change only where a test changes
// them, and calls the cube map's update directly with a chosen face size.
class SkyMapTest : public ::testing::Test {
protected:
    SkyMapTest() {
        sky = LoadEffect("SKYBOX");
        // No layer pictures here: untextured layers compose all the same.
        std::filesystem::current_path(empty.root);
        cycle = new DayNightCycleSkyBox(SkyCycleMode::SYNC_LOCAL_DATETIME, 0);
        for (SkyBox* layer : cycle->layers) {
            // New layers have zero opacity and would be skipped, so they are made opaque. Mid grey
            // leaves room for small colour changes.
            layer->mulColor = {0.5f, 0.5f, 0.5f, 1.0f};
        }
    }
    ~SkyMapTest() override {
        ResetEngineState();
        std::filesystem::current_path(previousFolder);
    }

    // Empties the recorded draws and clears first, so a test sees those of this call alone;
    // cubeTargets is kept, and its last entry is the newest map. True means the call drew
    // something.
    bool Update(uint32_t faceSize = 512) {
        gpu.device.draws.clear();
        gpu.device.colorClears.clear();
        return cycle->picture->Update(*sky, faceSize, 0xFF102030u);
    }
    // Frames until the sharp map is shown; the number of frames that drew.
    int Settle(uint32_t faceSize = 512) {
        // The final call, which draws nothing, is not counted. The cap ends the loop if the map
        // never comes to rest, and a result of 100 then fails the exact counts.
        int frames = 0;
        while (frames < 100 && Update(faceSize)) {
            ++frames;
        }
        return frames;
    }

    ScopedRecordingDevice gpu;
    std::filesystem::path previousFolder = std::filesystem::current_path();
    TempFolder empty;
    HLSL* sky = nullptr;
    DayNightCycleSkyBox* cycle = nullptr;
};

TEST_F(SkyMapTest, RedrawnOnlyForAChangeAPlayerCouldSee) {
    ASSERT_TRUE(Update()) << "the first update draws the map";
    Settle();
    ASSERT_FALSE(Update());
    struct Case {
        const char* what;
        std::function<void(SkyBox&)> change;
        bool seen;
    };
    // A level is 1/255 of a channel. The cases lie on either side of what shows on screen, and the
    // yaw is excluded because it is applied when the finished map is drawn.
    const Case cases[] = {
        {"a colour by a third of a level", [](SkyBox& l) { l.mulColor.x += 0.33f / 255; }, false},
        {"a colour by a level and a half", [](SkyBox& l) { l.mulColor.y += 1.5f / 255; }, true},
        {"the opacity by a level and a half", [](SkyBox& l) { l.mulColor.w -= 1.5f / 255; }, true},
        {"a roll by a thousandth of a degree", [](SkyBox& l) { l.roll += 0.001f; }, false},
        {"a roll by a tenth of a degree", [](SkyBox& l) { l.roll += 0.1f; }, true},
        {"the pitch by a tick's step", [](SkyBox& l) { l.pitch += 1.0f; }, true},
        {"the height by a tick's step", [](SkyBox& l) { l.offset.y -= 1.0f; }, true},
        {"the size", [](SkyBox& l) { l.size += 1.0f; }, true},
        {"the yaw, turned when drawn", [](SkyBox& l) { l.yaw += 30.0f; }, false},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < SkyCubeMap::kLayerCount; ++i) {
            c.change(*cycle->layers[i]);
            EXPECT_EQ(Update(), c.seen) << c.what << ", layer " << i;
            // Brings the map to rest before the next case; otherwise a sharp map still under way
            // would make Update return true by itself.
            Settle();
        }
    }
    // Small changes add up until they show.
    SkyBox& layer = *cycle->layers[1];
    // The comparison is with the state the map was drawn from, not with the previous frame: 0.7 of
    // a level is unseen, but the second step makes 1.4 and shows. Comparing frame by frame would
    // miss any slow drift.
    layer.mulColor.z += 0.7f / 255;
    EXPECT_FALSE(Update());
    layer.mulColor.z += 0.7f / 255;
    EXPECT_TRUE(Update());
}

TEST_F(SkyMapTest, AFadedLayerIsNotDrawnAndItsOtherChangesGoUnseen) {
    SkyBox& stars = *cycle->layers[2];
    stars.mulColor.w = 0;
    ASSERT_TRUE(Update());
    for (const RecordedDraw& draw : gpu.device.draws) {
        EXPECT_NE(draw.vertices, stars.vertexBuffer.get());
    }
    EXPECT_EQ(gpu.device.draws.size(), 6u * 5) << "five layers on six faces";
    Settle();
    // With zero opacity neither roll nor colour can reach the picture, so even large changes must
    // not cost a redraw.
    stars.roll += 90;
    stars.mulColor.x = 0.9f;
    EXPECT_FALSE(Update());
    stars.mulColor.w = 0.25f;
    EXPECT_TRUE(Update()) << "fading in shows";
}

TEST_F(SkyMapTest, SoftAtOnceWhileMovingThenSharpBehindTheShownMapOneLayerFaceAFrame) {
    ASSERT_TRUE(Update(1024));
    EXPECT_EQ(cycle->picture->FaceSize(), SkyCubeMap::kMovingFaceSize) << "the first map at once, soft";
    EXPECT_EQ(gpu.device.draws.size(), 6u * 6);

    // The sharp map: one 1024 × 1024 layer face a frame, never shown half drawn.
    GpuTexture* soft = gpu.device.cubeTargets.back();
    int frames = 0;
    // Composing is still false before the first sharp frame, so the loop has to be let in once by
    // the frame count.
    while (cycle->picture->Composing() || frames == 0) {
        ASSERT_TRUE(Update(1024));
        ++frames;
        ASSERT_EQ(gpu.device.draws.size(), 1u) << "frame " << frames;
        EXPECT_NE(gpu.device.draws[0].target, soft);
        if (cycle->picture->Composing()) {
            EXPECT_EQ(cycle->picture->FaceSize(), SkyCubeMap::kMovingFaceSize) << "frame " << frames;
        }
        ASSERT_LT(frames, 100);
    }
    // Six faces of six layers at one layer face a frame.
    EXPECT_EQ(frames, 36);
    EXPECT_EQ(cycle->picture->FaceSize(), 1024u);
    EXPECT_FALSE(Update(1024));
    // Asking for another face size is enough to start a new map. A 512 face has a quarter of the
    // pixels of a 1024 one, so four fit in a frame and 36 layer faces take 9 frames.
    EXPECT_EQ(Settle(512), 9) << "four 512 × 512 layer faces a frame";
    EXPECT_EQ(cycle->picture->FaceSize(), 512u);

    // A change seen once begins a sharp map behind the shown one; the next frame's change is motion.
    cycle->layers[0]->offset.y -= 1.0f;
    ASSERT_TRUE(Update());
    EXPECT_TRUE(cycle->picture->Composing());
    EXPECT_EQ(cycle->picture->FaceSize(), 512u);
    for (int tick = 0; tick < 3; ++tick) {
        cycle->layers[0]->offset.y -= 1.0f;
        // A change on consecutive frames drops the unfinished sharp map and redraws the soft one
        // whole, so the shown map keeps up with the movement.
        ASSERT_TRUE(Update());
        EXPECT_EQ(cycle->picture->FaceSize(), SkyCubeMap::kMovingFaceSize) << "tick " << tick;
        EXPECT_FALSE(cycle->picture->Composing()) << "tick " << tick;
    }
    EXPECT_EQ(Settle(), 9) << "at rest the sharp map follows";
    EXPECT_EQ(cycle->picture->FaceSize(), 512u);
}

TEST_F(SkyMapTest, EachFaceIsClearedAndDrawnLikeTheScreenThenTheScreenComesBack) {
    GpuDevice& device = gpu.device;
    // These states are the opposite of what the faces need, so the checks below can tell both that
    // the map sets its own and that the screen's come back.
    device.states.stencilEnable = true;
    device.states.cullMode = CullMode::CounterClockwise;
    device.states.depthWrite = false;
    const RenderStates screenStates = device.states;
    const Matrix view = MatrixTranslation(1, 2, 3);
    const Matrix projection = MatrixScaling(2, 2, 1);
    device.SetTransform(TransformKind::View, view);
    device.SetTransform(TransformKind::Projection, projection);

    ASSERT_TRUE(Update()) << "the first map, all at once";
    ASSERT_EQ(gpu.device.colorClears.size(), 6u);
    ASSERT_EQ(gpu.device.draws.size(), 6u * 6);
    GpuTexture* map = gpu.device.cubeTargets.back();
    for (uint32_t face = 0; face < 6; ++face) {
        EXPECT_EQ(gpu.device.colorClears[face], std::make_pair(map, 0xFF102030u))
            << "the screen's clear colour";
        for (size_t layer = 0; layer < 6; ++layer) {
            // Draws run face by face with the layers inside: face 2, layer 3 is draw 15. The order
            // matters because the layers are blended over each other.
            const RecordedDraw& draw = gpu.device.draws[face * 6 + layer];
            EXPECT_EQ(draw.target, map);
            EXPECT_EQ(draw.face, face);
            EXPECT_EQ(draw.vertices, cycle->layers[layer]->vertexBuffer.get()) << "layers in their order";
            EXPECT_TRUE(draw.states.depthEnable && draw.states.depthWrite);
            EXPECT_EQ(draw.states.depthFunc, CompareFunc::LessEqual);
            EXPECT_FALSE(draw.states.stencilEnable);
            EXPECT_EQ(draw.states.cullMode, CullMode::None);
            EXPECT_TRUE(draw.states.alphaBlendEnable);
            EXPECT_EQ(draw.states.sourceBlend, BlendFactor::SourceAlpha);
            EXPECT_EQ(draw.states.destBlend, BlendFactor::InverseSourceAlpha);
        }
    }
    EXPECT_EQ(gpu.device.target, nullptr);
    EXPECT_EQ(device.states, screenStates);
    EXPECT_EQ(device.GetTransform(TransformKind::View), view);
    EXPECT_EQ(device.GetTransform(TransformKind::Projection), projection);
}

TEST_F(SkyMapTest, TheMapFacesYawZeroAndTheLayersYawTurnsItBehindTheScene) {
    cycle->layers[0]->yaw = 10;
    // Set to true so that the sky turning it off, and then back on, can be noticed.
    gpu.device.states.depthWrite = true;
    cycle->DrawSky();
    EXPECT_EQ(cycle->layers[0]->yaw, 10.0f) << "back after drawing the map at yaw 0";
    // Points into the recorded draws, so it must be read before they are cleared below. The first
    // draw is layer 0 on the first face.
    const float* composed = gpu.device.draws.front().uniforms.at("mat_LocalWorld").values;
    cycle->layers[0]->yaw = 0;
    const Matrix atYawZero = cycle->layers[0]->LocalWorld();
    cycle->layers[0]->yaw = 10;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(composed[i], (&atYawZero.m[0][0])[i], 1e-3f) << i;
    }

    // Only the yaw changes, so the map is reused and a single draw turns it.
    cycle->layers[0]->yaw = 40;
    gpu.device.draws.clear();
    cycle->DrawSky();
    ASSERT_EQ(gpu.device.draws.size(), 1u) << "at rest only the map is drawn";
    const RecordedDraw& draw = gpu.device.draws[0];
    EXPECT_EQ(draw.target, nullptr);
    EXPECT_FALSE(draw.states.depthWrite);
    EXPECT_TRUE(gpu.device.states.depthWrite) << "back for what follows";
    EXPECT_EQ(draw.samplers.at("tex_Sky"), gpu.device.cubeTargets.back());
    // The map's box is scaled by 1000 and turned by the layers' yaw, with no translation. Its
    // elements are up to 1000 in size, hence the wider tolerance than for the layer matrix above.
    const Matrix expected = MatrixScaling(1000, 1000, 1000) * MatrixRotationY(40 * 0.017453292f);
    const float* drawn = draw.uniforms.at("mat_LocalWorld").values;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(drawn[i], (&expected.m[0][0])[i], 1e-2f) << i;
    }
}

} // namespace
