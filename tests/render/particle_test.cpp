/*
 * Follows a burst of paper pieces from emission through flight to release, and checks what reaches
 * a recording device on the way. Ticks move the pieces and decide when the burst is spent, while
 * drawing leaves that state alone, so the tests alternate the two and count draws. A burst stays
 * in memory after it is released, which lets the tests examine the emptied object and call it
 * again. The game phase held by the fixture decides whether a tick moves anything.
 */
#include "engine/EngineState.h"
#include "engine/PlayState.h"
#include "render/HLSL.h"
#include "render/LightColor.h"
#include "render/Particle.h"
#include "render/support/RecordingDevice.h"
#include "support/Effects.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs the test from another folder (where the paper strip may be missing), then goes back.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::filesystem::path& folder)
        : previous(std::filesystem::current_path()) {
        // The old folder is already stored by the initializer above; switching first would lose
        // it.
        std::filesystem::current_path(folder);
    }
    // Runs on every way out of the scope, including a failed assertion that returns early, so
    // later tests still find their relative paths.
    ~ScopedWorkingFolder() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

// Lets the first `vertexBuffers` vertex buffers be made and refuses the rest.
class ScarceDevice : public RecordingDevice {
public:
    std::shared_ptr<GpuVertexBuffer> CreateVertexBuffer(uint32_t size) override {
        // Counts down with each buffer handed out: with 4 allowed, the fifth request and those
        // after it get nullptr, as on a device out of memory.
        if (vertexBuffers == 0) {
            return nullptr;
        }
        --vertexBuffers;
        return RecordingDevice::CreateVertexBuffer(size);
    }
    // Starts at zero, so a test must set it before emitting a burst or no piece gets a quad.
    int vertexBuffers = 0;
};

// With row vectors the translation sits in the fourth row, elements 12 to 14. A draw that lacks
// this uniform makes at() throw instead of returning zeros.
Vector3 Translation(const RecordedDraw& draw) {
    const float* m = draw.uniforms.at("mat_LocalWorld").values;
    return {m[12], m[13], m[14]};
}

float Horizontal(const Vector3& v) {
    return std::hypot(v.x, v.z);
}

// The device is set before the effects load and taken away after the engine state is reset, so
// neither step runs without one. The phase starts as one in which pieces move.
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        SetDevice(&device);
        LoadEffect("ACTOR");
        pibo = LoadEffect("PIBO");
        play.phase = GamePhase::STAGE_CLEARED;
    }
    ~ParticleTest() override {
        ResetEngineState();
        SetDevice(nullptr);
    }

    Particle* Burst(uint64_t pieces, Vector3 origin = {}) {
        auto* burst = new Particle(pieces);
        // The origin must be set before Emit, which places the pieces relative to it at that
        // moment.
        burst->origin = origin;
        burst->Emit();
        return burst;
    }
    size_t DrawPibo() {
        // Returns only the draws this call adds, so counts stay right although the device keeps
        // the earlier ones.
        const size_t before = device.draws.size();
        pibo->DrawAll();
        return device.draws.size() - before;
    }

    ScarceDevice device{};
    HLSL* pibo = nullptr;
    PlayState play;
};

TEST_F(ParticleTest, PiecesStartAboveTheOriginAndRise) {
    device.vertexBuffers = 1000;
    Particle* burst = Burst(100, {2, 5, -1});
    ASSERT_EQ(burst->vertexBuffers.size(), 100u);
    ASSERT_EQ(burst->positions.size(), 100u);
    std::set<float> colours;
    for (size_t i = 0; i < 100; ++i) {
        // Pieces start three units above the origin: 5 + 3 = 8.
        EXPECT_EQ(burst->positions[i], (Vector3{2, 8, -1}));
        EXPECT_EQ(burst->rotations[i], (Vector3{}));
        EXPECT_EQ(burst->speeds[i], 4.0f);
        // Fall speed is positive downwards, so these negative starting values send the pieces up
        // first.
        EXPECT_GE(burst->fallSpeeds[i], -0.2f);
        EXPECT_LE(burst->fallSpeeds[i], -0.1f);
        // The quad shows half of one column of the ten-colour strip.
        PositionNormalUvVertex quad[4];
        std::memcpy(quad, burst->vertexBuffers[i]->Contents().data(), sizeof(quad));
        const float column = quad[0].uv.x;
        // A column is a tenth of the texture wide, so ten times u must be a whole number; the
        // quad's right edge lies half a column, 0.05, further on.
        EXPECT_NEAR(column * 10, std::round(column * 10), 1e-5f);
        EXPECT_FLOAT_EQ(quad[1].uv.x, column + 0.05f);
        EXPECT_EQ(quad[3].position, (Vector3{-0.5f, -0.5f, -0.5f}));
        colours.insert(column);
    }
    EXPECT_GT(colours.size(), 3u) << "pieces pick their colours at random";

    burst->EventTick(kFrame);
    for (const Vector3& p : burst->positions) {
        EXPECT_GT(p.y, 8.0f);
        const float out = Horizontal(p - Vector3{2, 0, -1});
        EXPECT_GT(out, 0.0f);
        // At speed 4 a piece drifts at most 100 × 0.0005 × 4 = 0.2 units in one tick; the small
        // extra allows for rounding.
        EXPECT_LE(out, 100 * 0.0005f * 4 + 1e-5f);
    }
}

TEST_F(ParticleTest, SpeedIsHeldBetweenATenthAndAHundredWhenUsed) {
    device.vertexBuffers = 1000;
    Particle* burst = Burst(3);
    // One value above the range, one below and one inside. The tick clamps first and then
    // subtracts 0.05: 500 becomes 100 and then 99.95, −3 becomes 0.1 and then 0.05, and 4 becomes
    // 3.95.
    burst->speeds = {500.0f, -3.0f, 4.0f};
    const std::vector<Vector3> before = burst->positions;
    burst->EventTick(kFrame);
    EXPECT_FLOAT_EQ(burst->speeds[0], 99.95f);
    EXPECT_FLOAT_EQ(burst->speeds[1], 0.05f);
    EXPECT_FLOAT_EQ(burst->speeds[2], 3.95f);
    EXPECT_LE(Horizontal(burst->positions[0] - before[0]), 100 * 0.0005f * 100 + 1e-4f);
    const float slowest = Horizontal(burst->positions[1] - before[1]);
    EXPECT_GT(slowest, 0.0f) << "a spent piece still drifts at the least speed";
    EXPECT_LE(slowest, 100 * 0.0005f * 0.1f + 1e-6f);

    for (int i = 0; i < 100; ++i) {
        burst->EventTick(kFrame);
    }
    // After 101 ticks in all, 100 − 101 × 0.05 = 94.95. The tolerance is wider here because
    // rounding adds up over the subtractions.
    EXPECT_NEAR(burst->speeds[0], 94.95f, 1e-3f);
    EXPECT_FLOAT_EQ(burst->speeds[1], 0.05f) << "0.1 when used, less the step";
    EXPECT_FLOAT_EQ(burst->speeds[2], 0.05f) << "spent after 78 frames";
}

TEST_F(ParticleTest, AFallenBurstReleasesItselfInTheTickThatDropsItsLastPiece) {
    device.vertexBuffers = 1000;
    Particle* burst = Burst(100);
    EXPECT_EQ(DrawPibo(), 100u);
    int frames = 0;
    while (!burst->released) {
        // Checked before each tick: an unreleased burst must still show a piece, so a release that
        // came even one tick late would fail here.
        ASSERT_GT(DrawPibo(), 0u) << "a piece was still above the floor after tick " << frames;
        burst->EventTick(kFrame);
        ASSERT_LT(++frames, 2000) << "pieces keep falling";
    }
    EXPECT_GT(frames, 60) << "pieces rise before they fall";

    EXPECT_EQ(DrawPibo(), 0u);
    EXPECT_EQ(burst->count, 0u);
    EXPECT_TRUE(burst->vertexBuffers.empty());
    EXPECT_TRUE(burst->indexBuffers.empty());
    EXPECT_TRUE(burst->positions.empty());
    EXPECT_EQ(burst->texture, nullptr);
    EXPECT_EQ(device.states.cullMode, CullMode::CounterClockwise);

    // A released burst returns false from Draw, and the calls after it must do nothing even though
    // its arrays are empty.
    EXPECT_FALSE(burst->Draw(pibo->effect.get()));
    burst->EventTick(kFrame);
    burst->EventDraw();
    EXPECT_EQ(DrawPibo(), 0u);
}

TEST_F(ParticleTest, AReleasedBurstStopsTheListItIsIn) {
    device.vertexBuffers = 1000;
    Particle* first = Burst(5);
    Burst(5);
    EXPECT_EQ(DrawPibo(), 10u);
    first->Release();
    // The second burst still has five pieces, yet nothing is drawn: the false result from the
    // first ends the pass over the list.
    EXPECT_EQ(DrawPibo(), 0u);
}

TEST_F(ParticleTest, PiecesAreDrawnWithoutCullingAtTheirPlaceAndLight) {
    device.vertexBuffers = 1000;
    GlobalLightColor() = {0.6f, 0.6f, 0.6f, 1};
    Particle* burst = Burst(2, {0, 1, 0});
    // Just above the floor at y = −20, so this piece must still be drawn; the last step of the
    // test moves it just below.
    burst->positions[1] = {4, -19.5f, 2};
    burst->rotations[1] = {0.3f, 0, 1.2f};
    DrawPibo();

    ASSERT_EQ(device.draws.size(), 2u);
    for (const RecordedDraw& draw : device.draws) {
        EXPECT_EQ(draw.states.cullMode, CullMode::None);
        EXPECT_EQ(draw.count, 6u);
        EXPECT_EQ(draw.stride, 32u);
        EXPECT_EQ(draw.samplers.at("tex_Diffuse"), burst->texture.get());
        EXPECT_EQ(draw.uniforms.at("lightColor").values[0], 0.6f);
        EXPECT_EQ(draw.uniforms.at("mulColor").values[0], 1.0f);
    }
    EXPECT_EQ(Translation(device.draws[0]), (Vector3{0, 4, 0}));
    EXPECT_EQ(Translation(device.draws[1]), (Vector3{4, -19.5f, 2}));
    // The comparison is bit for bit, so the factors must be multiplied in the same order as in the
    // drawing code: scale, turns about x, y and z, then translation.
    const Matrix expected = MatrixScaling(0.5f, 0.5f, 1) * MatrixRotationX(0.3f) * MatrixRotationY(0) *
                            MatrixRotationZ(1.2f) * MatrixTranslation(4, -19.5f, 2);
    EXPECT_EQ(
        std::memcmp(device.draws[1].uniforms.at("mat_LocalWorld").values, expected.m, sizeof(expected.m)), 0);
    EXPECT_EQ(device.states.cullMode, CullMode::CounterClockwise);

    burst->positions[1].y = -20.01f;
    EXPECT_EQ(DrawPibo(), 1u) << "a piece below the floor is gone";
}

TEST_F(ParticleTest, TheDrawPassDrawsTheBurstWithTheActorEffectAndTheCamera) {
    device.vertexBuffers = 1000;
    const Matrix view = MatrixLookAtLH({0, 10, -10}, {0, 0, 0}, {0, 1, 0});
    device.SetTransform(TransformKind::View, view);
    Particle* burst = Burst(3);
    burst->EventDraw();
    ASSERT_EQ(device.draws.size(), 3u);
    for (const RecordedDraw& draw : device.draws) {
        // The presence of this uniform tells the actor program from the PIBO one used by the other
        // draw tests.
        EXPECT_TRUE(draw.program->locations.contains("bHighlight")) << "drawn by the actor effect";
        EXPECT_EQ(std::memcmp(draw.uniforms.at("mat_View").values, view.m, sizeof(view.m)), 0);
    }
}

TEST_F(ParticleTest, PauseFreezesThePiecesButTheyAreStillDrawn) {
    device.vertexBuffers = 1000;
    Particle* burst = Burst(20);
    for (int i = 0; i < 5; ++i) {
        burst->EventTick(kFrame);
    }
    for (GamePhase frozen : {GamePhase::PAUSED, GamePhase::PAUSE_SETTINGS}) {
        play.phase = frozen;
        const std::vector<Vector3> positions = burst->positions;
        const std::vector<Vector3> rotations = burst->rotations;
        const std::vector<float> fallSpeeds = burst->fallSpeeds;
        for (int i = 0; i < 10; ++i) {
            burst->EventTick(kFrame);
        }
        EXPECT_EQ(burst->positions, positions);
        EXPECT_EQ(burst->rotations, rotations);
        EXPECT_EQ(burst->fallSpeeds, fallSpeeds);
        EXPECT_EQ(DrawPibo(), 20u);
    }
    play.phase = GamePhase::STAGE_CLEARED;
    const std::vector<Vector3> positions = burst->positions;
    burst->EventTick(kFrame);
    EXPECT_NE(burst->positions, positions);
}

TEST_F(ParticleTest, ReleaseAllStopsEveryBurstInTheSameFrame) {
    device.vertexBuffers = 1000;
    Particle* a = Burst(10);
    Particle* b = Burst(10);
    Particle* spent = Burst(1);
    spent->Release();
    // Bursts are listed in order of creation, and releasing one does not take it off the list;
    // destroying it does, as the end of the test shows.
    EXPECT_EQ(Particle::Bursts, (std::vector<Particle*>{a, b, spent}));
    Particle::ReleaseAll();
    for (Particle* burst : {a, b, spent}) {
        EXPECT_TRUE(burst->released);
        EXPECT_EQ(burst->count, 0u);
        burst->EventDraw();
    }
    EXPECT_EQ(DrawPibo(), 0u);
    EXPECT_TRUE(device.draws.empty());

    GameObject::Destroy(b);
    EXPECT_EQ(Particle::Bursts, (std::vector<Particle*>{a, spent}))
        << "the list never points at a deleted burst";
}

TEST_F(ParticleTest, WithoutItsPictureABurstHasNoQuadsAndDrawsNothing) {
    device.vertexBuffers = 1000;
    TempFolder empty;
    Particle* burst = nullptr;
    {
        // The picture is looked up relative to the current folder. The inner scope ends before the
        // temporary folder is destroyed, so the process is no longer inside it by then.
        ScopedWorkingFolder away(empty.root);
        burst = Burst(10);
    }
    EXPECT_EQ(burst->texture, nullptr);
    EXPECT_TRUE(burst->vertexBuffers.empty());
    EXPECT_EQ(burst->count, 10u);
    burst->EventTick(kFrame);
    EXPECT_EQ(DrawPibo(), 0u);
    EXPECT_TRUE(burst->released) << "nothing to show: the burst gives up at once";
}

TEST_F(ParticleTest, PiecesWhoseBuffersFailedAreNeverDrawn) {
    device.vertexBuffers = 4;
    Particle* burst = Burst(10);
    EXPECT_EQ(burst->vertexBuffers.size(), 4u);
    EXPECT_EQ(burst->indexBuffers.size(), 4u);
    EXPECT_EQ(burst->positions.size(), 10u) << "every piece is still placed";
    EXPECT_EQ(DrawPibo(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Drops just the four pieces that have quads. The other six stay in the air, so the
        // release below shows that pieces without buffers do not keep a burst alive.
        burst->positions[i].y = -30;
    }
    EXPECT_EQ(DrawPibo(), 0u);
    EXPECT_FALSE(burst->released) << "drawing changes nothing";
    burst->EventTick(kFrame);
    EXPECT_TRUE(burst->released) << "the pieces still in the air have no quad to show";
}

TEST(RandomInt, StaysInsideItsInclusiveRange) {
    std::set<int32_t> seen;
    // With four equally likely values, the chance that 400 draws miss one is negligible, so the
    // check that all appear does not depend on the seed.
    for (int i = 0; i < 400; ++i) {
        const int32_t value = RandomInt(1, 4);
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 4u) << "both ends come up";
    EXPECT_EQ(RandomInt(7, 7), 7);
}

} // namespace
