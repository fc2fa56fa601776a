/*
 * Drives six sky layers through the day and draws them as one composed picture. Each tick settles
 * the time, eases colours and the global light towards the blend of two schedule key frames, turns
 * the star and sun layers, and places all layers around the camera's view. The layout is chosen
 * last, so a change of game phase moves the layers from the next tick on. Colour and rotation each
 * start with a fast rate and drop to a slow one once they have caught up. Drawing first lets the
 * layers take their pictures and then updates the cube map made from them.
 */
#include "render/DayNightCycleSkyBox.h"

#include "engine/PlayState.h"
#include "engine/Window.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBoxEasing.h"
#include "render/Effect.h"
#include "render/HLSL.h"
#include "render/LightColor.h"
#include "render/SkyBox.h"
#include "render/SkyCubeMap.h"

#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.295776f;

// Layer sizes in draw order: the far sky and the horizon outside, stars, the sun's glow and the
// sun inside.
constexpr float kLayerSizes[DayNightCycleSkyBox::kLayerCount] = {100, 100, -200, -300, -310, -311};
// Layer i loads resource 3000 + i, so the six layers use 3000 to 3005 and their order here must
// match the resources.
constexpr int32_t kFirstLayerResource = 3000;

Vector4 LerpColor(const Vector4& a, const Vector4& b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t), std::lerp(a.w, b.w, t)};
}

bool Near(float difference) {
    return -0.01f < difference && difference < 0.01f;
}

} // namespace

DayNightCycleSkyBox* DayNightCycleSkyBox::Instance = nullptr;

DayNightCycleSkyBox::DayNightCycleSkyBox(SkyCycleMode mode, uint8_t slide) : cycleMode(mode), slide(slide) {
    objectType = ObjectType::Other;
    inputEnabled = false;
    Instance = this;
    for (int32_t i = 0; i < kLayerCount; ++i) {
        layers[i] = new SkyBox(kFirstLayerResource + i);
        layers[i]->size = kLayerSizes[i];
    }
    // Built after the loop because it is handed the layer pointers, which are null until then.
    picture = std::make_unique<SkyCubeMap>(layers);
}

DayNightCycleSkyBox::~DayNightCycleSkyBox() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void DayNightCycleSkyBox::EventBeginPlay() {
    // With the local clock the time is first read on the first tick; placement runs now in either
    // mode so that the layers have a position before that.
    if (cycleMode == SkyCycleMode::USER_PREFERENCE) {
        TimeStep();
    }
    PlacementStep();
}

void DayNightCycleSkyBox::EventTick(float) {
    TimeStep();
    ColorStep();
    PlacementStep();
    UpdateLayout();
}

void DayNightCycleSkyBox::TimeStep() {
    switch (cycleMode) {
    case SkyCycleMode::SYNC_LOCAL_DATETIME:
        now = localClock();
        break;
    case SkyCycleMode::USER_PREFERENCE:
        // A slide of 7 or more has no preset and leaves the time as it was.
        if (slide < kSkyPresetCount) {
            now = kSkyPresets[slide];
        }
        break;
    }
}

// At 18:30 the frames are 18:00 (key 4) and 19:00 (key 5) and alpha is 0.5, so the star opacity
// aims at 0.625, halfway from 0.25 to 1, and the light at 0.7, halfway from 0.8 to 0.6.
void DayNightCycleSkyBox::ColorStep() {
    const SkyKeyFramePair pair = SelectKeyFrames(now.hour);
    const float alpha = KeyFrameProgress(pair, now);
    const int32_t from = pair.from.key;
    const int32_t to = pair.to.key;

    // Every ease runs each tick; the slow speed starts once all of them had nothing left to do.
    bool settled = true;
    const auto easeColor = [&](Vector4& colour, const std::array<Vector4, kSkyKeyCount>& table) {
        settled &= ColorEase(colour, LerpColor(table[from], table[to], alpha), colorSpeed);
    };
    const auto easeAlpha = [&](Vector4& colour, float fromAlpha, float toAlpha) {
        settled &= ScalarEase(colour.w, std::lerp(fromAlpha, toAlpha, alpha), colorSpeed);
    };
    easeColor(layers[0]->mulColor, kSkyLayer0Colors);
    easeColor(layers[1]->mulColor, kSkyLayer1Colors);
    easeAlpha(layers[2]->mulColor, SkyNightAlpha(from), SkyNightAlpha(to));
    easeAlpha(layers[3]->mulColor, SkyNightAlpha(from), SkyNightAlpha(to));
    easeColor(layers[4]->mulColor, kSkyLayer4Colors);
    // The sun borrows only the opacity of the glow's table, so the two fade together.
    easeAlpha(layers[5]->mulColor, kSkyLayer4Colors[from].w, kSkyLayer4Colors[to].w);
    const float light = std::lerp(SkyLightFactor(from), SkyLightFactor(to), alpha);
    settled &= ColorEase(GlobalLightColor(), {light, light, light, 1.0f}, colorSpeed);
    if (settled) {
        // At speed 10 a step may cover 0.1 × 10 = 1, a channel's whole range; at 0.1 it covers
        // 0.01, about 100 ticks for a full fade. The eases report the state before their step, so
        // this comes a tick after the last arrival.
        colorSpeed = 0.1f;
    }

    // The stars and the sun keep their own colours and only fade.
    for (int32_t i : {5, 2, 3}) {
        layers[i]->mulColor.x = layers[i]->mulColor.y = layers[i]->mulColor.z = 1.0f;
    }

    const float sun = SunAngle(now);
    // A new mode may put the sun behind the layers; a full turn back keeps them turning forwards.
    if (previousMode.has_value() && *previousMode != cycleMode && layers[2]->roll > sun) {
        // Going from 23:00 to 06:00 leaves the stars at 345 with the sun at 90; they drop to -15
        // and turn forwards by 105 degrees. The glow layers drop too, which keeps them half a turn
        // from the stars.
        for (int32_t i = 2; i < kLayerCount; ++i) {
            layers[i]->roll -= 360.0f;
        }
    }
    previousMode = cycleMode;

    // A factor of 2 gives k = 1 and lands on the target in one step; 0.1 gives k = 0.05, which
    // closes 5% of the remaining gap per tick.
    const float k = rotationFactor * 0.5f;
    float stars = std::lerp(layers[3]->roll, sun, k);
    float glow = std::lerp(layers[4]->roll, sun + 180.0f, k);
    // At midnight the layers jump a full turn back instead of sweeping round.
    if (sun == 0.0f) {
        // The angle is exactly 0 only during the second 00:00:00. Just before it the layers stand
        // near 360, and easing from there to 0 would turn them backwards.
        stars = 0.0f;
        glow = 180.0f;
    }
    if (Near(sun - stars) && Near(sun + 180.0f - glow)) {
        rotationFactor = 0.1f;
    }
    layers[2]->roll = layers[3]->roll = stars;
    layers[4]->roll = layers[5]->roll = glow;
}

void DayNightCycleSkyBox::PlacementStep() {
    if (Camera::Instance != nullptr) {
        const Vector3 look = Camera::Instance->target - Camera::Instance->eye;
        // Zero when looking along +z and 90 when looking along +x. Without a camera the layers
        // keep their last yaw.
        const float yaw = std::atan2(look.x, look.z) * kDegreesPerRadian;
        for (SkyBox* layer : layers) {
            layer->yaw = yaw;
        }
    }
    for (int32_t i = 0; i < kLayerCount; ++i) {
        SkyBox& layer = *layers[i];
        const bool outer = i < 2;
        // Layout 0 snaps into place, the others move one unit or degree per tick. From title to
        // play the outer layers sink from -64 to -128 in 64 ticks while the inner ones tilt from
        // 45 to 90 degrees in 45.
        switch (layout) {
        case 0:
            layer.offset.y = -64.0f;
            if (!outer) {
                layer.pitch = 45.0f;
            }
            break;
        case 1:
            layer.offset.y = StepToward(layer.offset.y, outer ? -112.0f : -32.0f, 1.0f);
            break;
        case 2:
            layer.offset.y = StepToward(layer.offset.y, outer ? -128.0f : -48.0f, 1.0f);
            if (!outer) {
                layer.pitch = StepToward(layer.pitch, 90.0f, 1.0f);
            }
            break;
        }
    }
}

void DayNightCycleSkyBox::TakePictures() {
    bool uploaded = false;
    for (SkyBox* layer : layers) {
        // The call must stay left of the ||: the other way round, the first upload would
        // short-circuit the rest and the remaining layers would not be asked at all.
        uploaded = layer->TakePicture(!uploaded) || uploaded;
    }
}

void DayNightCycleSkyBox::DrawSky() {
    HLSL* sky = HLSL::Find("SKYBOX");
    if (sky == nullptr || sky->effect == nullptr) {
        return;
    }
    const uint32_t height = Window::Instance != nullptr ? Window::Instance->height : 0;
    const uint32_t clearColor = Window::Instance != nullptr ? Window::Instance->clearColor : 0;
    // Before Update, so that a picture taken now is already part of what gets composed.
    TakePictures();
    picture->Update(*sky, SkyFaceSize(height), clearColor);
    sky->effect->SetTechnique("CubeMap");
    sky->DrawOne(picture.get());
    // The effect object is looked up by name and shared, so the technique is put back for whatever
    // draws with it next.
    sky->effect->SetTechnique("Main");
}

void DayNightCycleSkyBox::UpdateLayout() {
    if (PlayState::Current == nullptr) {
        return;
    }
    switch (PlayState::Current->phase) {
    case GamePhase::TITLE:
        layout = 0;
        break;
    // These two phases keep whatever layout is already set.
    case GamePhase::STAGE_CLEARED:
    case GamePhase::CONGRATULATION:
        break;
    default:
        layout = 2;
        break;
    }
}
