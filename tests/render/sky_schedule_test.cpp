/*
 * Pins down the sky's timetable and its easing with plain numbers, with no window or device. The
 * schedule tests follow one chain: an hour selects a pair of key frames, the pair and the time
 * give the progress between them, and a key gives its star alpha and light factor. The easing
 * tests pass one variable by reference through repeated steps, so each call starts where the last
 * one stopped and their order matters.
 */
#include "render/DayNightCycleSkyBoxEasing.h"
#include "render/DayNightCycleSkyBoxSchedule.h"

#include <gtest/gtest.h>

namespace {

TEST(SkySchedule, EveryHourFindsItsSurroundingKeyFrames) {
    struct Row {
        int32_t firstHour, lastHour;
        SkyKeyFramePair pair;
    };
    // Each key frame is {hour, key}. The rows cover hours 0 to 23 without a gap, and the last one
    // wraps: 19 to 23 run from key 5 towards hour 0 of the next day.
    const Row rows[] = {
        {0, 2, {{0, 6}, {3, 6}}},     {3, 3, {{3, 6}, {4, 0}}},     {4, 5, {{4, 0}, {6, 1}}},
        {6, 8, {{6, 1}, {9, 2}}},     {9, 11, {{9, 2}, {12, 3}}},   {12, 14, {{12, 3}, {15, 3}}},
        {15, 17, {{15, 3}, {18, 4}}}, {18, 18, {{18, 4}, {19, 5}}}, {19, 23, {{19, 5}, {0, 6}}},
    };
    for (const Row& row : rows) {
        for (int32_t h = row.firstHour; h <= row.lastHour; ++h) {
            EXPECT_EQ(SelectKeyFrames(h), row.pair) << "hour " << h;
        }
    }
}

TEST(SkySchedule, ProgressRunsFromOneKeyFrameToTheNext) {
    struct Case {
        TimeOfDay time;
        float progress;
    };
    // Progress is the seconds since the first key frame over the length of the span. 19:30 lies
    // 1800 s into 19:00-24:00, so 1800 / 18000 = 0.1. At 23:59:59 the span must still end at
    // midnight, not at a smaller hour 0.
    const Case cases[] = {
        {{0, 0, 12, 0, 0}, 0.0f},  // first second of a three-hour span
        {{0, 0, 19, 30, 0}, 0.1f}, // five hours until midnight
        {{0, 0, 10, 30, 0}, 0.5f}, // the 10:30 preset
        {{0, 0, 3, 30, 0}, 0.5f},  // a one-hour span
        {{0, 0, 18, 59, 59}, 3599.0f / 3600.0f},
        {{0, 0, 23, 59, 59}, (4 * 3600 + 3599) / (5.0f * 3600)},
        {{0, 0, 0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(KeyFrameProgress(SelectKeyFrames(c.time.hour), c.time), c.progress)
            << c.time.hour << ":" << c.time.minute << ":" << c.time.second;
    }
}

TEST(SkySchedule, SunTurnsFifteenDegreesAnHour) {
    EXPECT_FLOAT_EQ(SunAngle({0, 0, 0, 0, 0}), 0.0f);
    EXPECT_FLOAT_EQ(SunAngle({0, 0, 12, 0, 0}), 180.0f);
    EXPECT_FLOAT_EQ(SunAngle({0, 0, 4, 0, 0}), 60.0f);
    // Minutes count too: 23.5 hours times 15 degrees is 352.5.
    EXPECT_FLOAT_EQ(SunAngle({0, 0, 23, 30, 0}), 352.5f);
}

TEST(SkySchedule, PresetsAreTheSlidersTimes) {
    const int32_t expected[kSkyPresetCount][2] = {{4, 0},  {6, 0},  {10, 30}, {13, 0},
                                                  {18, 0}, {19, 0}, {23, 0}};
    for (int32_t i = 0; i < kSkyPresetCount; ++i) {
        EXPECT_EQ(kSkyPresets[i], (TimeOfDay{0, 0, expected[i][0], expected[i][1], 0})) << "notch " << i;
    }
}

TEST(SkySchedule, NightKeysDimTheLightAndShowTheStars) {
    // Both tables are indexed by key, not by hour. Keys 0 and 4 are the half-dark ones at 4:00 and
    // 18:00, keys 5 and 6 the night.
    const float night[kSkyKeyCount] = {0.25f, 0, 0, 0, 0.25f, 1, 1};
    const float light[kSkyKeyCount] = {0.8f, 1, 1, 1, 0.8f, 0.6f, 0.6f};
    for (int32_t key = 0; key < kSkyKeyCount; ++key) {
        EXPECT_FLOAT_EQ(SkyNightAlpha(key), night[key]) << "key " << key;
        EXPECT_FLOAT_EQ(SkyLightFactor(key), light[key]) << "key " << key;
    }
    EXPECT_EQ(kSkyLayer1Colors[6], (Vector4{0, 70 / 255.0f, 135 / 255.0f, 1}));
    EXPECT_EQ(kSkyLayer4Colors[5], (Vector4{}));
}

TEST(SkyEasing, FastColourReachesAnyTargetWithinTwoSteps) {
    // At speed 10 one step covers a distance of 1. Two colours with channels from 0 to 1 are at
    // most sqrt(4) = 2 apart, as in the first two pairs, so two steps suffice.
    const Vector4 pairs[][2] = {
        {{0, 0, 0, 0}, {1, 1, 1, 1}},
        {{1, 1, 1, 1}, {0, 0, 0, 0}},
        {{0.2f, 0.9f, 0.1f, 1}, {0.9f, 0.1f, 0.7f, 0}},
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.6f, 0.5f, 1}},
    };
    for (const auto& [start, target] : pairs) {
        Vector4 colour = start;
        // False even for the last pair, which is only 0.1 apart and arrives in this step: the
        // result tells whether the colour was already there. The second call's result differs
        // between the pairs and is therefore not checked.
        EXPECT_FALSE(ColorEase(colour, target, 10.0f));
        ColorEase(colour, target, 10.0f);
        EXPECT_EQ(colour, target);
        EXPECT_TRUE(ColorEase(colour, target, 10.0f)) << "reports arrival only on the step after";
        EXPECT_EQ(colour, target);
    }
}

TEST(SkyEasing, SlowColourMovesOneHundredthPerStepAlongTheLine) {
    Vector4 colour{0, 0, 0, 1};
    const Vector4 target{0.6f, 0.8f, 0, 1};
    ColorEase(colour, target, 0.1f);
    EXPECT_NEAR(Length(colour - Vector4{0, 0, 0, 1}), 0.01f, 1e-6f);
    // The target's x to y ratio is 0.6 / 0.8 = 0.75; keeping it shows that the step follows the
    // straight line instead of easing each channel by itself.
    EXPECT_NEAR(colour.x / colour.y, 0.75f, 1e-5f);
    // Starts at 1 for the step above. The call that returns true moves nothing and is not counted,
    // and the limit of 200 ends the loop if the colour never arrives.
    int steps = 1;
    while (!ColorEase(colour, target, 0.1f)) {
        ASSERT_LT(++steps, 200);
    }
    EXPECT_EQ(colour, target);
    EXPECT_EQ(steps, 100) << "a distance of 1 in steps of 0.01; the arrival is reported on the step after";
}

TEST(SkyEasing, ScalarStopsOnTheTargetFromEitherSide) {
    float up = 0.0f;
    EXPECT_FALSE(ScalarEase(up, 0.25f, 10.0f));
    EXPECT_FLOAT_EQ(up, 0.25f);
    EXPECT_TRUE(ScalarEase(up, 0.25f, 10.0f));

    float down = 1.0f;
    ScalarEase(down, 0.25f, 0.1f);
    EXPECT_FLOAT_EQ(down, 0.99f);
    // 0.75 in steps of 0.01 takes about 75 calls; the remaining ones must leave the value exactly
    // on the target instead of passing it.
    for (int i = 0; i < 100; ++i) {
        ScalarEase(down, 0.25f, 0.1f);
    }
    EXPECT_EQ(down, 0.25f);

    float negativeSpeed = 0.0f;
    ScalarEase(negativeSpeed, 1.0f, -2.0f);
    EXPECT_FLOAT_EQ(negativeSpeed, 0.2f) << "the speed's sign does not matter";
}

} // namespace
