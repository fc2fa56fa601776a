#pragma once
// The fixed day the sky follows: key frames by hour, the colours and scalars of each key, and the
// slider's preset times.
#include "base/Math.h"

#include <array>
#include <cstdint>

// Local calendar time as the sky reads it (month 1-12, or 0 for a preset).
struct TimeOfDay {
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;

    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

struct SkyKeyFrame {
    int32_t hour = 0;
    int32_t key = 0; // row of the colour tables, 0-6

    friend bool operator==(const SkyKeyFrame&, const SkyKeyFrame&) = default;
};

// The key frames around an hour: the last one at or before it and the next one (after 19:00 the
// next is midnight).
struct SkyKeyFramePair {
    SkyKeyFrame from;
    SkyKeyFrame to;

    friend bool operator==(const SkyKeyFramePair&, const SkyKeyFramePair&) = default;
};

inline constexpr int32_t kSkyKeyCount = 7;
inline constexpr int32_t kSkyPresetCount = 7;

SkyKeyFramePair SelectKeyFrames(int32_t hour);
// How far the time has come from `pair.from` to `pair.to`, 0..1.
float KeyFrameProgress(const SkyKeyFramePair& pair, const TimeOfDay& time);
// Degrees, 15 per hour, 0 at midnight.
float SunAngle(const TimeOfDay& time);

// Per key (r, g, b, a): the far sky (layer 0), the horizon (layer 1) and the sun glow (layer 4).
extern const std::array<Vector4, kSkyKeyCount> kSkyLayer0Colors;
extern const std::array<Vector4, kSkyKeyCount> kSkyLayer1Colors;
extern const std::array<Vector4, kSkyKeyCount> kSkyLayer4Colors;
// Opacity of the star layers (2 and 3).
float SkyNightAlpha(int32_t key);
// Brightness of the light every lit drawable gets.
float SkyLightFactor(int32_t key);

// The slider's notches 0-6: 04:00, 06:00, 10:30, 13:00, 18:00, 19:00, 23:00.
extern const std::array<TimeOfDay, kSkyPresetCount> kSkyPresets;

// The machine's local calendar time.
TimeOfDay ReadLocalTime();
