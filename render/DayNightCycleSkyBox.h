#pragma once
#include "engine/GameObject.h"
#include "render/DayNightCycleSkyBoxSchedule.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class SkyBox;
class SkyCubeMap;

// Where the sky takes its time of day from.
enum class SkyCycleMode : uint8_t {
    SYNC_LOCAL_DATETIME = 0, // the local clock
    USER_PREFERENCE = 1,     // the slider's preset `slide`
};

// The sky behind every 3D view: six layers whose colours, opacity and turn follow the time of day,
// easing gently towards the targets of the day schedule, together with the light colour every lit
// drawable reads (GlobalLightColor()).
class DayNightCycleSkyBox : public GameObject {
public:
    static constexpr int32_t kLayerCount = 6;

    // Creates the six layers, taking its time from `mode` and, while the slider rules, notch `slide`.
    DayNightCycleSkyBox(SkyCycleMode mode, uint8_t slide);
    ~DayNightCycleSkyBox() override;

    // Settles the preset time (when the slider rules) and places the layers.
    void EventBeginPlay() override;
    // Time, colours, placement, then the layout for the game's phase.
    void EventTick(float seconds) override;

    // The local clock, or the preset of `slide`; another mode keeps the time it has.
    void TimeStep();
    // Colours, opacities and the light ease towards the schedule; the layers turn with the sun.
    void ColorStep();
    // Layers face where the camera looks and rise or sink with `layout`.
    void PlacementStep();

    // The layers take the pictures read so far, at most one new to the GPU per call: each is a
    // chain of fresh memory that a software driver fills, and all at once held one frame so long
    // that the ticks beyond a pass's bound were lost. Drawing does it too.
    void TakePictures();
    // The layers as one picture, on the screen's pixels that nothing drawn so far covers.
    void DrawSky();

    std::array<SkyBox*, kLayerCount> layers{}; // owned by the object registry
    std::unique_ptr<SkyCubeMap> picture;       // the layers composed, redrawn when they change
    SkyCycleMode cycleMode = SkyCycleMode::SYNC_LOCAL_DATETIME;
    uint8_t slide = 0;                        // preset notch 0-6
    float colorSpeed = 10.0f;                 // fast until every colour has settled once
    int32_t layout = 0;                       // 0 title, 1 stage cleared, 2 play
    TimeOfDay now;                            // the time of day the sky shows
    float rotationFactor = 2.0f;              // turns in one step until the layers first reach the sun
    std::optional<SkyCycleMode> previousMode; // the mode of the last tick

    // Where SYNC_LOCAL_DATETIME reads the time; tests put a fixed clock here.
    static inline std::function<TimeOfDay()> localClock = ReadLocalTime;

    static DayNightCycleSkyBox* Instance;

private:
    void UpdateLayout();
};
