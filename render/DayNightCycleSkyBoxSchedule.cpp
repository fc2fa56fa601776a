/*
 * Holds the day's key frames and colour tables and answers questions about a given time. A caller
 * picks the two frames around the hour with SelectKeyFrames, gets the blend factor from
 * KeyFrameProgress, and uses each frame's key to index the colour tables or to ask for star
 * opacity and light factor. Apart from ReadLocalTime, the functions depend only on their arguments
 * and constant data.
 */
#include "render/DayNightCycleSkyBoxSchedule.h"
#include "platform/LocalTime.h"

#include <cmath>
#include <ctime>

namespace {

// Must stay sorted by hour and begin at 0, since SelectKeyFrames takes the last entry not after
// the hour and then its neighbour. Two neighbours with the same key, such as 0 and 3, hold the sky
// steady between them.
constexpr std::array<SkyKeyFrame, 9> kSchedule{{
    {0, 6},
    {3, 6},
    {4, 0},
    {6, 1},
    {9, 2},
    {12, 3},
    {15, 3},
    {18, 4},
    {19, 5},
}};

constexpr Vector4 Rgba(float r, float g, float b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace

const std::array<Vector4, kSkyKeyCount> kSkyLayer0Colors{
    Rgba(0, 47, 105, 255),   Rgba(82, 173, 247, 255), Rgba(76, 173, 252, 255), Rgba(75, 133, 255, 255),
    Rgba(75, 128, 201, 255), Rgba(14, 15, 46, 255),   Rgba(1, 1, 20, 255),
};
const std::array<Vector4, kSkyKeyCount> kSkyLayer1Colors{
    Rgba(116, 175, 174, 255), Rgba(255, 142, 43, 255), Rgba(252, 238, 33, 255), Rgba(140, 255, 115, 255),
    Rgba(255, 85, 0, 255),    Rgba(106, 77, 255, 255), Rgba(0, 70, 135, 255),
};
const std::array<Vector4, kSkyKeyCount> kSkyLayer4Colors{
    Rgba(0, 0, 0, 0),      Rgba(252, 86, 9, 255), Rgba(255, 148, 54, 255), Rgba(252, 192, 9, 255),
    Rgba(252, 49, 9, 255), Rgba(0, 0, 0, 0),      Rgba(0, 0, 0, 0),
};

const std::array<TimeOfDay, kSkyPresetCount> kSkyPresets{{
    {0, 0, 4, 0, 0},
    {0, 0, 6, 0, 0},
    {0, 0, 10, 30, 0},
    {0, 0, 13, 0, 0},
    {0, 0, 18, 0, 0},
    {0, 0, 19, 0, 0},
    {0, 0, 23, 0, 0},
}};

// Hour 10 gives the frames at 9 and 12; hour 23 gives the one at 19 and wraps to the first entry.
SkyKeyFramePair SelectKeyFrames(int32_t hour) {
    size_t from = 0;
    for (size_t i = 0; i < kSchedule.size(); ++i) {
        if (kSchedule[i].hour <= hour) {
            from = i;
        }
    }
    const SkyKeyFrame to = from + 1 < kSchedule.size() ? kSchedule[from + 1] : kSchedule[0];
    return {kSchedule[from], to};
}

float KeyFrameProgress(const SkyKeyFramePair& pair, const TimeOfDay& time) {
    if (pair.from.hour == pair.to.hour) {
        return 0.0f;
    }
    // The wrap from 19 to 0 counts as 24 - 19 = 5 hours, so 21:30 is 9000 of 18000 seconds, or
    // 0.5.
    const int32_t span = pair.to.hour < pair.from.hour ? 24 - pair.from.hour : pair.to.hour - pair.from.hour;
    const int32_t elapsed = (time.hour - pair.from.hour) * 3600 + time.minute * 60 + time.second;
    return float(elapsed) / float(span * 3600);
}

// 10:30 lies halfway between 150 and 165 degrees, at 157.5. Hour 23 runs up towards 360 rather
// than back to 0.
float SunAngle(const TimeOfDay& time) {
    const float f = float(time.minute * 60 + time.second) / 3600.0f;
    return std::lerp(float(time.hour * 15), float((time.hour + 1) * 15), f);
}

float SkyNightAlpha(int32_t key) {
    switch (key) {
    case 0:
    case 4:
        return 0.25f;
    case 5:
    case 6:
        return 1.0f;
    default:
        return 0.0f;
    }
}

float SkyLightFactor(int32_t key) {
    switch (key) {
    case 0:
    case 4:
        return 0.8f;
    case 5:
    case 6:
        return 0.6f;
    default:
        return 1.0f;
    }
}

TimeOfDay ReadLocalTime() {
    const std::tm local = LocalTime(std::time(nullptr));
    // std::tm counts months from 0.
    return {local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
