// The sky drawn as one cube map against the six layers drawn one by one onto the screen, at the
// slider's times of day in each of the three layouts, with a crate in front: a player must not
// tell the two apart. Both pictures are saved beside the build (screens/sky-map-*.png).
#include "engine/EngineState.h"
#include "engine/Window.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/HLSL.h"
#include "render/LightColor.h"
#include "render/Meshes.h"
#include "render/SkyBox.h"
#include "render/SkyCubeMap.h"
#include "render/support/Crate.h"
#include "render/support/Fixtures.h"
#include "render/support/GlScene.h"
#include "storage/SaveData.h"
#include "support/Effects.h"
#include "support/HostWindow.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;

// How far apart two pictures are, per pixel the largest channel difference (0-255).
struct Gap {
    double mean = 0;
    int within4 = 0; // per mille of the pixels 4 levels apart or less
    int largest = 0;
};

Gap Compare(const Image& a, const Image& b) {
    std::vector<int> counts(256, 0);
    for (size_t i = 0; i < a.texels.size(); ++i) {
        int d = 0;
        for (int shift : {0, 8, 16}) {
            d = std::max(d, std::abs(int(a.texels[i] >> shift & 255) - int(b.texels[i] >> shift & 255)));
        }
        ++counts[size_t(d)];
    }
    Gap gap;
    double sum = 0;
    int close = 0;
    for (int d = 0; d < 256; ++d) {
        sum += double(d) * counts[size_t(d)];
        close += d <= 4 ? counts[size_t(d)] : 0;
        gap.largest = counts[size_t(d)] > 0 ? d : gap.largest;
    }
    gap.mean = sum / double(a.texels.size());
    gap.within4 = int(1000.0 * close / double(a.texels.size()));
    return gap;
}

struct Pose {
    const char* name;
    int32_t layout;
    Vector3 eye;
    Vector3 target;
    Vector3 turnedTarget; // the camera looking elsewhere: only the drawn map turns
};

class SkyMapScreens : public ::testing::Test, protected WindowInUse {
protected:
    void SetUp() override {
        window.width = kWidth;
        window.height = kHeight;
        window.clearColor = 0xFF000000u;
    }
    ~SkyMapScreens() override { ResetEngineState(); }

    void Aim(Camera& camera, const Vector3& eye, const Vector3& target) {
        camera.eye = eye;
        camera.target = target;
        GetDevice().SetTransform(TransformKind::View, MatrixLookAtLH(eye, target, {0, 1, 0}));
        GetDevice().SetTransform(TransformKind::Projection,
                                 MatrixPerspectiveFovLH(1.5707964f, float(kWidth) / kHeight, 0.01f, 1000.0f));
    }

    // The layers one by one, then the crate: the way the sky reached the screen before.
    Image Layers(DayNightCycleSkyBox& sky, Crate& crate) {
        scene.Clear(window.clearColor);
        HLSL* effect = HLSL::Find("SKYBOX");
        effect->effect->SetTechnique("Main");
        effect->DrawList({sky.layers.begin(), sky.layers.end()});
        HLSL::Find("ACTOR")->DrawOne(&crate);
        return scene.Picture();
    }
    // The crate, then the composed sky behind it.
    Image Map(DayNightCycleSkyBox& sky, Crate& crate) {
        scene.Clear(window.clearColor);
        HLSL::Find("ACTOR")->DrawOne(&crate);
        sky.DrawSky();
        return scene.Picture();
    }

    void Save(const std::string& name, const Image& picture) {
        const std::filesystem::path folder =
            std::filesystem::path(PIBO_RUNTIME_DIR).parent_path() / "screens";
        std::filesystem::create_directories(folder);
        WritePng((folder / ("sky-map-" + name + ".png")).string(), picture);
    }

    void ExpectAlike(const std::string& name, const Image& layers, const Image& map) {
        Save(name + "-layers", layers);
        Save(name + "-map", map);
        const Gap gap = Compare(layers, map);
        std::printf("%s: mean %.2f, %d per mille within 4 levels, largest %d\n", name.c_str(), gap.mean,
                    gap.within4, gap.largest);
        // Below one level on average, and all but 2 % of the pixels within 4 levels: what is left is
        // the one-pixel outline of a cloud resampled twice and the faint seams of the old cubes. A
        // turned, mirrored or missing layer moves the mean by 10 levels and more.
        EXPECT_LT(gap.mean, 1.0) << name;
        EXPECT_GE(gap.within4, 980) << name;
    }

    GlScene scene{kWidth, kHeight};
};

TEST_F(SkyMapScreens, OneCubeMapLooksLikeTheSixLayersAtEveryTimeAndLayout) {
    ASSERT_TRUE(scene.Ready()) << scene.Error();
    LoadEffect("SKYBOX");
    LoadEffect("ACTOR");
    auto* camera = new Camera();
    Meshes meshes;
    meshes.BuildBoxMesh();
    Crate crate(meshes);
    auto* sky = new DayNightCycleSkyBox(SkyCycleMode::USER_PREFERENCE, 0);
    sky->EventBeginPlay();
    WaitForBackgroundTextures();
    sky->TakePictures();

    const Pose poses[] = {
        {"title", 0, {-20, 6, -10}, {0, 0, 0}, {-10, 2, 10}},
        {"play", 2, {0, 14, -22}, {0, 0, 2}, {12, 4, -12}},
        {"cleared", 1, {8, 9, 14}, {0, 2, 0}, {-4, 12, 8}},
    };
    for (const Pose& pose : poses) {
        for (uint8_t slide : {0, 2, 4, 6}) {
            const std::string name =
                fmt::format("{}-{:02}{:02}", pose.name, kSkyPresets[slide].hour, kSkyPresets[slide].minute);
            Aim(*camera, pose.eye, pose.target);
            sky->slide = slide;
            sky->layout = pose.layout;
            for (int i = 0; i < 400; ++i) {
                sky->EventTick(1.0f / 60.0f);
            }
            // The sharp map is drawn a little a frame behind the soft one first shown.
            for (int frame = 0;
                 frame < 100 && sky->picture->Update(*HLSL::Find("SKYBOX"), 1024, window.clearColor);
                 ++frame) {
            }
            ExpectAlike(name, Layers(*sky, crate), Map(*sky, crate));
            EXPECT_EQ(sky->picture->FaceSize(), 1024u) << "the sky rests, so its faces are sharp";

            // Turning the camera turns the layers about the vertical only: the map is not redrawn.
            Aim(*camera, pose.eye, pose.turnedTarget);
            sky->EventTick(1.0f / 60.0f);
            ASSERT_FALSE(sky->picture->Update(*HLSL::Find("SKYBOX"), 1024, window.clearColor)) << name;
            ExpectAlike(name + "-turned", Layers(*sky, crate), Map(*sky, crate));
        }
    }
}

} // namespace
