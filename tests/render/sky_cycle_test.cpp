// The day-night sky driven by a fixed clock, without a display: the layers' colours, opacity and
// turn, the light colour, and where the layers stand in each phase of the game.
#include "engine/EngineState.h"
#include "engine/PlayState.h"
#include "render/BackgroundTexture.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/LightColor.h"
#include "render/SkyBox.h"
#include "render/support/RecordingDevice.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// Blends each channel on its own, opacity included; t = 0 gives a and t = 1 gives b exactly.
Vector4 LerpColor(const Vector4& a, const Vector4& b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t), std::lerp(a.w, b.w, t)};
}

void ExpectColor(const Vector4& actual, const Vector4& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-5f) << what;
}

// The first two fields stay fixed, so a whole-struct comparison such as now == At(8) differs only
// in the time. Preset times carry zeros there instead.
TimeOfDay At(int32_t hour, int32_t minute = 0, int32_t second = 0) {
    return {12, 24, hour, minute, second};
}

// Runs the sky on a settable clock in an empty folder. Members are built before the constructor
// body and destroyed after the destructor body: previousFolder is therefore saved before the
// folder changes, and the temp folder and the device outlive the clean-up.
class SkyCycleTest : public ::testing::Test {
protected:
    SkyCycleTest() {
        // No layer pictures here: the layers stay untextured, which the cycle does not mind.
        std::filesystem::current_path(empty.root);
        // The lambda reads the member at each call, so a test moves time by assigning to clock. It
        // holds this, so the destructor has to put ReadLocalTime back before the fixture goes
        // away.
        DayNightCycleSkyBox::localClock = [this] { return clock; };
    }
    ~SkyCycleTest() override {
        ResetEngineState();
        DayNightCycleSkyBox::localClock = ReadLocalTime;
        std::filesystem::current_path(previousFolder);
    }

    // Begin play already takes the time and places the layers, so some tests check the result
    // before the first tick. The sky is not deleted by the caller: it sits in the object registry
    // until that is cleared or the sky is destroyed.
    DayNightCycleSkyBox* Sky(SkyCycleMode mode, uint8_t slide = 0) {
        auto* sky = new DayNightCycleSkyBox(mode, slide);
        sky->EventBeginPlay();
        return sky;
    }
    // Ticks the sky alone, not its layers, in steps of a sixtieth of a second; what the layers
    // show afterwards was written by the sky.
    static void Tick(DayNightCycleSkyBox* sky, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            sky->EventTick(1.0f / 60.0f);
        }
    }
    // Reads through Instance, so it follows the sky made last.
    float Roll(int layer) const { return DayNightCycleSkyBox::Instance->layers[layer]->roll; }

    std::filesystem::path previousFolder = std::filesystem::current_path();
    TempFolder empty;
    ScopedRecordingDevice gpu;
    PlayState play;
    TimeOfDay clock = At(12);
};

TEST_F(SkyCycleTest, ConstructionMakesSixLayersFromTheGivenChoice) {
    auto* sky = new DayNightCycleSkyBox(SkyCycleMode::USER_PREFERENCE, 4);
    EXPECT_EQ(DayNightCycleSkyBox::Instance, sky);
    EXPECT_EQ(sky->cycleMode, SkyCycleMode::USER_PREFERENCE);
    EXPECT_EQ(sky->slide, 4);
    EXPECT_EQ(sky->colorSpeed, 10.0f);
    EXPECT_EQ(sky->layout, 0);
    const float sizes[6] = {100, 100, -200, -300, -310, -311};
    const auto& registry = GameObject::GetRegistry();
    // One sky and its six layers; begin play is left out here to see the bare construction.
    ASSERT_EQ(registry.size(), 7u);
    EXPECT_EQ(registry[0], sky) << "the sky ticks before its layers";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(registry[1 + i], sky->layers[i]);
        EXPECT_EQ(sky->layers[i]->resourceId, 3000 + i);
        EXPECT_EQ(sky->layers[i]->size, sizes[i]);
        EXPECT_EQ(sky->layers[i]->mulColor, Vector4{});
    }
}

TEST_F(SkyCycleTest, NoonSettlesAtTheNoonColoursWithTheSunOverhead) {
    // Starts the light away from its noon value of 1, so that reaching white proves the easing
    // ran.
    GlobalLightColor() = {0.6f, 0.6f, 0.6f, 1};
    DayNightCycleSkyBox* sky = Sky(SkyCycleMode::SYNC_LOCAL_DATETIME);
    Tick(sky);
    EXPECT_EQ(sky->now, At(12));
    // The first tick turns the layers onto the sun at once.
    EXPECT_EQ(sky->rotationFactor, 0.1f);
    // A roll is 15° for each hour, so 12:00 gives 180°. Layers 4 and 5 run half a turn ahead, at
    // 360°.
    EXPECT_EQ(Roll(2), 180.0f);
    EXPECT_EQ(Roll(3), 180.0f);
    EXPECT_EQ(Roll(4), 360.0f);
    EXPECT_EQ(Roll(5), 360.0f);
    EXPECT_EQ(sky->colorSpeed, 10.0f);

    // At colorSpeed 10 three ticks in all are enough to settle; the drop to 0.1 comes only once
    // the colours have arrived.
    Tick(sky, 2);
    EXPECT_EQ(sky->colorSpeed, 0.1f) << "every colour reached its target, so the easing slows down";
    ExpectColor(sky->layers[0]->mulColor, kSkyLayer0Colors[3], "far sky");
    ExpectColor(sky->layers[1]->mulColor, kSkyLayer1Colors[3], "horizon");
    ExpectColor(sky->layers[2]->mulColor, {1, 1, 1, 0}, "stars hidden");
    ExpectColor(sky->layers[3]->mulColor, {1, 1, 1, 0}, "stars hidden");
    ExpectColor(sky->layers[4]->mulColor, kSkyLayer4Colors[3], "sun glow");
    ExpectColor(sky->layers[5]->mulColor, {1, 1, 1, 1}, "sun shown");
    EXPECT_EQ(GlobalLightColor(), (Vector4{1, 1, 1, 1}));

    Tick(sky, 100);
    EXPECT_EQ(Roll(4), 360.0f);
    EXPECT_EQ(Roll(5), 360.0f);
}

TEST_F(SkyCycleTest, ColoursSettleOnTheScheduleBetweenKeyFrames) {
    struct Case {
        TimeOfDay time;
        int32_t from, to;
        float alpha;
    };
    // Each case names the two key colours around the time and the share of the second: at 19:30
    // the far sky is nine tenths of colour 5 and one tenth of colour 6. The 03:15 case wraps from
    // the last key to the first, and at 01:30 both ends are key 6, so the blend leaves the colour
    // constant.
    const Case cases[] = {
        {At(19, 30), 5, 6, 0.1f},  {At(5), 0, 1, 0.5f},     {At(3, 15), 6, 0, 0.25f},
        {At(18, 45), 4, 5, 0.75f}, {At(1, 30), 6, 6, 0.5f},
    };
    for (const Case& c : cases) {
        clock = c.time;
        // A new sky for each case starts again at colorSpeed 10. One that had settled would ease
        // at 0.1 and not reach the next target in three ticks.
        DayNightCycleSkyBox* sky = Sky(SkyCycleMode::SYNC_LOCAL_DATETIME);
        Tick(sky, 3);
        const std::string at = std::to_string(c.time.hour) + ":" + std::to_string(c.time.minute);
        EXPECT_EQ(sky->colorSpeed, 0.1f) << at;
        ExpectColor(sky->layers[0]->mulColor,
                    LerpColor(kSkyLayer0Colors[c.from], kSkyLayer0Colors[c.to], c.alpha), at + " far sky");
        ExpectColor(sky->layers[1]->mulColor,
                    LerpColor(kSkyLayer1Colors[c.from], kSkyLayer1Colors[c.to], c.alpha), at + " horizon");
        ExpectColor(sky->layers[4]->mulColor,
                    LerpColor(kSkyLayer4Colors[c.from], kSkyLayer4Colors[c.to], c.alpha), at + " sun glow");
        const float night = std::lerp(SkyNightAlpha(c.from), SkyNightAlpha(c.to), c.alpha);
        ExpectColor(sky->layers[2]->mulColor, {1, 1, 1, night}, at + " stars");
        ExpectColor(sky->layers[3]->mulColor, {1, 1, 1, night}, at + " stars");
        // The sun has no colour table of its own: it stays white and takes its opacity from the
        // glow's alpha.
        const float sun = std::lerp(kSkyLayer4Colors[c.from].w, kSkyLayer4Colors[c.to].w, c.alpha);
        ExpectColor(sky->layers[5]->mulColor, {1, 1, 1, sun}, at + " sun");
        const float light = std::lerp(SkyLightFactor(c.from), SkyLightFactor(c.to), c.alpha);
        ExpectColor(GlobalLightColor(), {light, light, light, 1}, at + " light");
        GameObject::Destroy(sky);
    }
}

TEST_F(SkyCycleTest, AfterSettlingTheSkyChangesSlowlyAndTurnsFivePercentAFrame) {
    DayNightCycleSkyBox* sky = Sky(SkyCycleMode::SYNC_LOCAL_DATETIME);
    Tick(sky, 3);
    clock = At(19, 30);
    Tick(sky);
    // The light heads for 0.6 grey: one hundredth of the way along the RGBA line.
    const float step = 0.01f / std::sqrt(3.0f);
    ExpectColor(GlobalLightColor(), {1 - step, 1 - step, 1 - step, 1}, "light");
    // 19:30 stands at 19.5 × 15 = 292.5°, and the first frame covers a twentieth of the 112.5°
    // gap: 180 + 5.625 = 185.625°.
    EXPECT_FLOAT_EQ(Roll(2), std::lerp(180.0f, 292.5f, 0.05f));
    EXPECT_FLOAT_EQ(Roll(4), std::lerp(360.0f, 472.5f, 0.05f));
    // The gap shrinks to 0.95 of itself each frame, so 112.5° falls below the 0.01° tolerance
    // after about 182 frames; 600 leave ample room.
    Tick(sky, 600);
    ExpectColor(GlobalLightColor(), {0.6f, 0.6f, 0.6f, 1}, "light after ten seconds");
    EXPECT_NEAR(Roll(3), 292.5f, 0.01f);
    EXPECT_NEAR(Roll(5), 472.5f, 0.01f);
}

TEST_F(SkyCycleTest, TheLightStaysOpaqueAllDay) {
    DayNightCycleSkyBox* sky = Sky(SkyCycleMode::SYNC_LOCAL_DATETIME);
    // Steps of seven minutes with varying seconds sample the whole day. The same sky is kept, so
    // the light is also caught on its way between targets.
    for (int32_t minute = 0; minute < 24 * 60; minute += 7) {
        clock = At(minute / 60, minute % 60, minute % 53);
        Tick(sky, 2);
        // Compared exactly on purpose: even a rounding error in alpha while easing would count as
        // a failure.
        ASSERT_EQ(GlobalLightColor().w, 1.0f) << minute / 60 << ":" << minute % 60;
    }
    sky->cycleMode = SkyCycleMode::USER_PREFERENCE;
    for (uint8_t slide = 0; slide < kSkyPresetCount; ++slide) {
        sky->slide = slide;
        Tick(sky, 30);
        ASSERT_EQ(GlobalLightColor().w, 1.0f) << "preset " << int(slide);
    }
}

TEST_F(SkyCycleTest, AtMidnightTheLayersJumpBackInsteadOfSweepingRound) {
    clock = At(23, 59, 59);
    DayNightCycleSkyBox* sky = Sky(SkyCycleMode::SYNC_LOCAL_DATETIME);
    Tick(sky, 200);
    // One second before midnight is 15 / 3600 ≈ 0.004° short of a full turn.
    EXPECT_NEAR(Roll(2), 359.996f, 0.01f);
    EXPECT_NEAR(Roll(4), 539.996f, 0.01f);
    clock = At(0);
    // Easing from 359.996° towards 0° would give about 342° on this frame and then wind back
    // through the whole day, so the roll has to land on 0° exactly.
    Tick(sky);
    for (int layer : {2, 3}) {
        EXPECT_EQ(Roll(layer), 0.0f);
    }
    for (int layer : {4, 5}) {
        EXPECT_EQ(Roll(layer), 180.0f);
    }
    // The target is now about 0.004°, so the roll must move forwards but stay tiny.
    clock = At(0, 0, 1);
    Tick(sky);
    EXPECT_GT(Roll(2), 0.0f);
    EXPECT_LT(Roll(2), 0.01f);
}

TEST_F(SkyCycleTest, TheSliderPresetReplacesTheClock) {
    // The clock differs from the preset on purpose: 03:00 would give a roll of 45°, while the
    // preset's 10:30 gives 157.5°.
    clock = At(3);
    DayNightCycleSkyBox* sky = Sky(SkyCycleMode::USER_PREFERENCE, 2);
    EXPECT_EQ(sky->now, (TimeOfDay{0, 0, 10, 30, 0})) << "begin play takes the preset";
    Tick(sky, 3);
    EXPECT_EQ(sky->now, (TimeOfDay{0, 0, 10, 30, 0}));
    ExpectColor(sky->layers[0]->mulColor, LerpColor(kSkyLayer0Colors[2], kSkyLayer0Colors[3], 0.5f),
                "far sky");
    EXPECT_FLOAT_EQ(Roll(2), 157.5f);

    // The slide is read again on each tick, so a new preset needs no new begin play.
    sky->slide = 6;
    Tick(sky);
    EXPECT_EQ(sky->now, (TimeOfDay{0, 0, 23, 0, 0}));
}

TEST_F(SkyCycleTest, AnUnknownModeKeepsTheTimeItHas) {
    clock = At(8);
    DayNightCycleSkyBox* sky = Sky(SkyCycleMode::SYNC_LOCAL_DATETIME);
    Tick(sky);
    // A value outside the two modes used above must pick neither the clock nor a preset, so now
    // stays at 08:00 although the clock says 20:00.
    sky->cycleMode = SkyCycleMode(2);
    clock = At(20);
    Tick(sky);
    EXPECT_EQ(sky->now, At(8));
}

TEST_F(SkyCycleTest, AModeChangeBehindTheSunTurnsTheLayersForwards) {
    clock = At(23);
    DayNightCycleSkyBox* sky = Sky(SkyCycleMode::SYNC_LOCAL_DATETIME);
    Tick(sky, 3);
    EXPECT_EQ(Roll(2), 345.0f);
    EXPECT_EQ(Roll(4), 525.0f);

    // The slider at 04:00: a full turn back first, then the usual five percent towards 60°.
    sky->cycleMode = SkyCycleMode::USER_PREFERENCE;
    // Preset 0 asks for 60° while the layers stand at 345°. Taking off a full turn gives −15°, so
    // the way is 75° forwards instead of 285° backwards; the first frame then reaches −15 + 3.75 =
    // −11.25°.
    sky->slide = 0;
    Tick(sky);
    EXPECT_FLOAT_EQ(Roll(2), std::lerp(-15.0f, 60.0f, 0.05f));
    EXPECT_FLOAT_EQ(Roll(3), std::lerp(-15.0f, 60.0f, 0.05f));
    EXPECT_FLOAT_EQ(Roll(4), std::lerp(165.0f, 240.0f, 0.05f));
    EXPECT_FLOAT_EQ(Roll(5), std::lerp(165.0f, 240.0f, 0.05f));
    // Sampled after the turn back, since that jump itself lowers the roll; from here on it may
    // only rise.
    float previous = Roll(2);
    for (int i = 0; i < 300; ++i) {
        Tick(sky);
        EXPECT_GE(Roll(2), previous);
        previous = Roll(2);
    }
    EXPECT_NEAR(Roll(2), 60.0f, 0.01f);
    EXPECT_NEAR(Roll(4), 240.0f, 0.01f);

    // Another notch without a mode change just eases back.
    sky->slide = 6;
    // Two frames towards 345° bring the roll from 60° to about 87.8°. Returning to preset 0 then
    // eases backwards to about 86.4°, with no full turn taken off.
    Tick(sky, 2);
    sky->slide = 0;
    const float before = Roll(2);
    Tick(sky);
    EXPECT_FLOAT_EQ(Roll(2), std::lerp(before, 60.0f, 0.05f));
}

TEST_F(SkyCycleTest, LayersFaceTheCameraAndMoveWithTheGamePhase) {
    auto* camera = new Camera();
    // The yaw comes from the horizontal part of the view: from eye to target is 5 along x and 5
    // along z, which is 45°. The difference in height plays no part.
    camera->eye = {0, 10, -10};
    camera->target = {5, 0, -5};
    DayNightCycleSkyBox* sky = Sky(SkyCycleMode::SYNC_LOCAL_DATETIME);
    const auto offsetY = [&](int layer) { return sky->layers[layer]->offset.y; };
    const auto pitch = [&](int layer) { return sky->layers[layer]->pitch; };
    for (SkyBox* layer : sky->layers) {
        EXPECT_FLOAT_EQ(layer->yaw, 45.0f);
        EXPECT_EQ(layer->offset.y, -64.0f);
    }
    // Only the two sky layers, 0 and 1, stay upright; the stars, glow and sun are tilted.
    EXPECT_EQ(pitch(0), 0.0f);
    EXPECT_EQ(pitch(2), 45.0f);

    play.phase = GamePhase::STAGE_INTRO;
    // This tick still places the layers by the old layout and only then takes the new one, so
    // movement starts a frame later.
    Tick(sky);
    EXPECT_EQ(sky->layout, 2);
    EXPECT_EQ(offsetY(0), -64.0f) << "placed before the layout follows the phase";
    Tick(sky);
    EXPECT_EQ(offsetY(0), -65.0f);
    EXPECT_EQ(offsetY(5), -63.0f);
    EXPECT_EQ(pitch(3), 46.0f);
    // Offsets and pitch move by one a tick and stop at their ends. The longest way, −64 to −128,
    // needs 64 ticks, the stars' rise to −48 takes 16 and the tilt from 45° to 90° takes 45, so 71
    // moving ticks finish them all.
    Tick(sky, 70);
    EXPECT_EQ(offsetY(1), -128.0f);
    EXPECT_EQ(offsetY(2), -48.0f);
    EXPECT_EQ(pitch(4), 90.0f);
    EXPECT_EQ(pitch(1), 0.0f);

    // The clear raises the layers and keeps them so until the title.
    sky->layout = 1;
    play.phase = GamePhase::STAGE_CLEARED;
    Tick(sky, 10);
    EXPECT_EQ(offsetY(0), -118.0f);
    EXPECT_EQ(offsetY(2), -38.0f);
    play.phase = GamePhase::CONGRATULATION;
    // Both groups stop after rising 16: −128 to −112 and −48 to −32. The other 14 of these 30
    // ticks must change nothing.
    Tick(sky, 20);
    EXPECT_EQ(sky->layout, 1);
    EXPECT_EQ(offsetY(0), -112.0f);
    EXPECT_EQ(offsetY(2), -32.0f);
    EXPECT_EQ(pitch(2), 90.0f);

    camera->target = {0, 0, -20};
    play.phase = GamePhase::TITLE;
    // The first tick switches the layout and the second places the layers. They jump straight to
    // −64 and 45° here, unlike the gradual moves above.
    Tick(sky, 2);
    EXPECT_EQ(sky->layout, 0);
    EXPECT_EQ(offsetY(0), -64.0f);
    EXPECT_EQ(offsetY(5), -64.0f);
    EXPECT_EQ(pitch(5), 45.0f);
    EXPECT_FLOAT_EQ(sky->layers[3]->yaw, 180.0f);
}

} // namespace

namespace {

// The real layer pictures, read on workers.
TEST(SkyPicturesTest, EachDrawHandsAtMostOneNewPictureToTheGpuAndTheWaitHandsTheRest) {
    ScopedRecordingDevice gpu;
    PlayState play;
    auto* sky = new DayNightCycleSkyBox(SkyCycleMode::SYNC_LOCAL_DATETIME, 0);
    for (const SkyBox* layer : sky->layers) {
        ASSERT_NE(layer->Picture(), nullptr);
        // Waiting for each read first takes worker timing out of the test, so a call that hands
        // over no picture cannot be blamed on a slow read.
        layer->Picture()->Wait();
    }
    const auto textured = [sky] {
        return std::count_if(sky->layers.begin(), sky->layers.end(),
                             [](const SkyBox* layer) { return layer->texture != nullptr; });
    };
    // Three calls leave half of the six pictures untaken, so the wait below still has work to do.
    for (long taken = 1; taken <= 3; ++taken) {
        sky->TakePictures();
        EXPECT_EQ(textured(), taken) << "every picture read, one more each call";
    }
    WaitForBackgroundTextures();
    sky->TakePictures();
    EXPECT_EQ(textured(), long(sky->layers.size())) << "the wait uploaded the rest, taken at once";
    // A layer lets go of its pending picture once the texture is taken.
    for (const SkyBox* layer : sky->layers) {
        EXPECT_EQ(layer->Picture(), nullptr);
    }
    // Clears the sky and its layers while the local device and play state still exist.
    GameObject::DestroyAll();
}

} // namespace
