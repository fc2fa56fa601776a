// The title sky on the real device at four of the slider's times: each picture is saved beside
// the build (screens/sky-HHMM.png) and the skies and the light must differ as the day goes.
#include "engine/EngineState.h"
#include "engine/PlayState.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/HLSL.h"
#include "render/LightColor.h"
#include "render/Meshes.h"
#include "render/SkyBox.h"
#include "render/support/Crate.h"
#include "render/support/Fixtures.h"
#include "render/support/GlScene.h"
#include "storage/SaveData.h"
#include "support/Effects.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

// Both are unsigned and the height is even, so the upper half is exactly 480 * 135 = 64800 pixels.
constexpr uint32_t kWidth = 480;
constexpr uint32_t kHeight = 270;

// What one time of day leaves behind for comparing: the light colour after the sky has settled,
// and averages over the picture read back. The brightness is the mean of all three channels over
// the whole picture, 0-255.
struct Shot {
    std::string name;
    Vector4 light;
    Vector3 upper; // mean colour of the upper half, 0-255
    Vector3 crate; // the crate's lit face
    float brightness = 0;
};

Vector3 Rgb(uint32_t argb) {
    return {float(Red(argb)), float(Green(argb)), float(Blue(argb))};
}

// Sum of the three channel distances, so for 0-255 colours it runs from 0 to 765.
float Difference(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}

class SkyScreens : public ::testing::Test {
protected:
    // Runs before the scene member is destroyed, so the engine state is reset while the device is
    // still installed.
    ~SkyScreens() override { ResetEngineState(); }

    // Moves the slider, lets the sky settle, draws, saves and measures. The sky carries its state
    // from one call to the next, so each shot starts from the colours of the one before.
    Shot Take(DayNightCycleSkyBox& sky, uint8_t slide) {
        sky.slide = slide;
        // 400 frames of 1/60 s are about 6.7 seconds. The sky eases towards its new colours step
        // by step; with too few ticks the picture and the light would still hold some of the
        // previous time.
        for (int i = 0; i < 400; ++i) {
            sky.EventTick(1.0f / 60.0f);
        }
        scene.Clear(0xFF000000u);
        // The sky goes first and the crate after it, so the crate covers the sky where they
        // overlap.
        HLSL::Find("SKYBOX")->DrawAll();
        HLSL::Find("ACTOR")->DrawAll();

        Shot shot;
        shot.name = fmt::format("{:02}{:02}", kSkyPresets[slide].hour, kSkyPresets[slide].minute);
        shot.light = GlobalLightColor();
        const Image picture = scene.Picture();
        const std::filesystem::path folder =
            std::filesystem::path(PIBO_RUNTIME_DIR).parent_path() / "screens";
        std::filesystem::create_directories(folder);
        WritePng((folder / ("sky-" + shot.name + ".png")).string(), picture);
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const Vector3 c = Rgb(picture.At(x, y));
                // Each pixel adds its share of the final mean, so no division is needed after the
                // loop.
                shot.brightness += (c.x + c.y + c.z) / (3.0f * kWidth * kHeight);
                if (y < kHeight / 2) {
                    shot.upper += c / float(kWidth * kHeight / 2);
                }
            }
        }
        // Pixel (215, 100), left of and above the middle of the picture.
        shot.crate = Rgb(scene.Pixel(kWidth / 2 - 25, kHeight / 2 - 35)); // its front face
        return shot;
    }

    GlScene scene{kWidth, kHeight};
};

TEST_F(SkyScreens, FourTimesOfDayShowFourSkiesAndLights) {
    // Stops the test here when no window could be opened, since the later lines use the device.
    ASSERT_TRUE(scene.Ready()) << scene.Error();
    // The effects come before the crate, which attaches itself to ACTOR in its constructor.
    LoadEffect("SKYBOX");
    LoadEffect("ACTOR");
    PlayState play;
    // The title camera: low over the board, looking at its centre.
    auto* camera = new Camera();
    camera->eye = {-20, 6, -10};
    camera->target = {0, 0, 0};
    // The device gets its matrices from the same eye and target as the camera object, so both
    // describe one view. The field of view below is 45 degrees.
    GetDevice().SetTransform(TransformKind::View, MatrixLookAtLH(camera->eye, camera->target, {0, 1, 0}));
    GetDevice().SetTransform(TransformKind::Projection,
                             MatrixPerspectiveFovLH(0.7853982f, float(kWidth) / kHeight, 0.01f, 1000.0f));
    Meshes meshes;
    meshes.BuildBoxMesh();
    Crate crate(meshes);

    auto* sky = new DayNightCycleSkyBox(SkyCycleMode::USER_PREFERENCE, 0);
    sky->EventBeginPlay();
    // Textures load in the background, so the wait stands before the pictures are taken. The loop
    // below then stops the test if a layer has none, as the colours measured later would mean
    // little.
    WaitForBackgroundTextures();
    sky->TakePictures();
    for (SkyBox* layer : sky->layers) {
        ASSERT_NE(layer->texture, nullptr) << "layer " << layer->resourceId;
    }

    // Notches 0, 2, 4 and 6 are 4:00, 10:30, 18:00 and 23:00.
    const Shot dawn = Take(*sky, 0);
    const Shot morning = Take(*sky, 2);
    const Shot evening = Take(*sky, 4);
    const Shot night = Take(*sky, 6);
    const Shot* shots[] = {&dawn, &morning, &evening, &night};
    for (const Shot* shot : shots) {
        std::printf("%s: light %.2f, upper sky (%.0f %.0f %.0f), crate (%.0f %.0f %.0f), brightness %.1f\n",
                    shot->name.c_str(), shot->light.x, shot->upper.x, shot->upper.y, shot->upper.z,
                    shot->crate.x, shot->crate.y, shot->crate.z, shot->brightness);
        EXPECT_EQ(shot->light.w, 1.0f);
    }
    // Starting b after a compares each of the six pairs once and no shot with itself.
    for (size_t a = 0; a < 4; ++a) {
        for (size_t b = a + 1; b < 4; ++b) {
            EXPECT_GT(Difference(shots[a]->upper, shots[b]->upper), 30.0f)
                << shots[a]->name << " and " << shots[b]->name << " look alike";
        }
    }
    // The light follows the key frames' factors. 10:30 lies between keys 2 and 3, both 1; 4:00 and
    // 18:00 sit exactly on keys 0 and 4, both 0.8; 23:00 lies between keys 5 and 6, both 0.6.
    EXPECT_FLOAT_EQ(morning.light.x, 1.0f);
    EXPECT_FLOAT_EQ(dawn.light.x, 0.8f);
    EXPECT_FLOAT_EQ(evening.light.x, 0.8f);
    EXPECT_FLOAT_EQ(night.light.x, 0.6f);
    // The evening glows red, the night is dark blue, and the crate dims with the light.
    EXPECT_GT(evening.upper.x, evening.upper.z + 80);
    EXPECT_GT(night.upper.z, night.upper.x + 50);
    EXPECT_LT(night.brightness, morning.brightness - 50);
    // The light drops by 0.4 from morning to night but only by 0.2 from morning to dawn, hence the
    // larger gap asked for here than in the next line.
    EXPECT_GT(morning.crate.x, night.crate.x + 60);
    EXPECT_GT(morning.crate.x, dawn.crate.x + 20);
}

} // namespace
