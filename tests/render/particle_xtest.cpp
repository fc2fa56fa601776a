// A paper shower on the real device: the pieces show the strip's colours around the burst point
// with both effects that draw them, and a released burst leaves the picture empty.
#include "engine/EngineState.h"
#include "engine/PlayState.h"
#include "render/HLSL.h"
#include "render/Particle.h"
#include "render/support/Fixtures.h"
#include "render/support/GlScene.h"
#include "support/Effects.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr uint32_t kSize = 240;
constexpr uint32_t kBlack = 0xFF000000u;

class ParticleScreen : public ::testing::Test {
protected:
    ~ParticleScreen() override { ResetEngineState(); }

    // Pixels that are not the black background, and how many distinct hues they have.
    void Count(size_t& covered, size_t& colours) const {
        std::set<uint32_t> hues;
        covered = 0;
        for (uint32_t y = 0; y < kSize; ++y) {
            for (uint32_t x = 0; x < kSize; ++x) {
                const uint32_t pixel = scene.Pixel(x, y);
                if (pixel != kBlack) {
                    ++covered;
                    hues.insert((Red(pixel) >> 6) << 4 | (Green(pixel) >> 6) << 2 | Blue(pixel) >> 6);
                }
            }
        }
        colours = hues.size();
    }
    void Save(const std::string& name) const {
        const std::filesystem::path folder =
            std::filesystem::path(PIBO_RUNTIME_DIR).parent_path() / "screens";
        std::filesystem::create_directories(folder);
        WritePng((folder / name).string(), scene.Picture());
    }

    GlScene scene{kSize, kSize};
};

TEST_F(ParticleScreen, ABurstShowsColouredPiecesUntilItIsReleased) {
    ASSERT_TRUE(scene.Ready()) << scene.Error();
    auto* actor = LoadEffect("ACTOR");
    auto* pibo = LoadEffect("PIBO");
    ASSERT_NE(actor->effect, nullptr);
    ASSERT_NE(pibo->effect, nullptr);
    PlayState play;
    play.phase = GamePhase::STAGE_CLEARED;
    GetDevice().SetTransform(TransformKind::View, MatrixLookAtLH({0, 9, -16}, {0, 7, 0}, {0, 1, 0}));
    GetDevice().SetTransform(TransformKind::Projection,
                             MatrixPerspectiveFovLH(0.7853982f, 1.0f, 0.1f, 100.0f));

    auto* burst = new Particle(100);
    burst->origin = {0, 0, 0};
    burst->Emit();
    for (int i = 0; i < 40; ++i) {
        burst->EventTick(1.0f / 60.0f);
    }
    size_t covered = 0;
    size_t colours = 0;
    for (HLSL* effect : {actor, pibo}) {
        scene.Clear(kBlack);
        if (effect == actor) {
            burst->EventDraw();
        } else {
            pibo->DrawAll();
        }
        Save(effect == actor ? "particles-actor.png" : "particles-pibo.png");
        Count(covered, colours);
        EXPECT_GT(covered, 500u) << effect->key;
        EXPECT_GE(colours, 5u) << effect->key << ": the pieces show the strip's colours";
        // Flying out from the burst point, not yet far: the corners stay empty.
        EXPECT_EQ(scene.Pixel(2, 2), kBlack);
        EXPECT_EQ(scene.Pixel(kSize - 3, kSize - 3), kBlack);
    }

    Particle::ReleaseAll();
    scene.Clear(kBlack);
    burst->EventDraw();
    pibo->DrawAll();
    Count(covered, colours);
    EXPECT_EQ(covered, 0u);
}

} // namespace
