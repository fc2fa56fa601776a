/*
 * Computes the flag's vertices from a wave phase and a pole height, with no device or stored
 * state. PennantWaveAt gives six column offsets, and BuildGoalFlagVertices places the pennant's
 * columns with them, then adds the pole's sides and caps at fixed positions. Each quad keeps the
 * same corner order, so one index pattern fits them all.
 */
#include "world/GoalFlagGeometry.h"

#include <cmath>

namespace {

constexpr float kPoleTop = 2.5f;
constexpr float kPoleHalf = 0.05f;
constexpr std::array<float, 6> kColumnAmplitudes{0.01f, 0.02f, 0.03f, 0.04f, 0.04f, 0.03f};
constexpr Vector2 kQuadUvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// One side of the pole between two corners that lie on the x and z axes, which is what turns the
// square by 45 degrees.
struct PoleSide {
    Vector2 from, to; // corners in (x, z)
    Vector3 normal;   // left unnormalised
};
constexpr PoleSide kPoleSides[4] = {
    {{0, -kPoleHalf}, {kPoleHalf, 0}, {1, 0, -1}},
    {{kPoleHalf, 0}, {0, kPoleHalf}, {1, 0, 1}},
    {{0, kPoleHalf}, {-kPoleHalf, 0}, {-1, 0, 1}},
    {{-kPoleHalf, 0}, {0, -kPoleHalf}, {-1, 0, -1}},
};

} // namespace

PennantWave PennantWaveAt(float waveAngleDegrees) {
    const float beta = waveAngleDegrees * 3.1415927f / 180.0f;
    PennantWave wave;
    for (int k = 0; k < 6; ++k) {
        // Each column runs 2 radians ahead of the one before, so the wave travels along the
        // pennant. At 90 degrees column 0 has sine 1 and cosine 0, giving z 0.01 and normal x 0.
        wave.z[k] = kColumnAmplitudes[k] * std::sin(beta + 2.0f * k);
        wave.normalX[k] = 0.02f * std::cos(beta + 2.0f * k);
    }
    return wave;
}

GoalFlagVertices BuildGoalFlagVertices(const PennantWave& wave, float poleBottom) {
    GoalFlagVertices vertices{};
    // The top edge falls and the bottom edge rises by 0.1 per column, so at column 5 both reach y
    // 2.0 and the pennant ends in a point.
    auto top = [&](int k) {
        return PositionNormalUvVertex{
            {0.2f * k, 2.5f - 0.1f * k, wave.z[k]}, {wave.normalX[k], 0, -1}, {0.2f * k, 0.1f * k}};
    };
    auto bottom = [&](int k) {
        return PositionNormalUvVertex{
            {0.2f * k, 1.5f + 0.1f * k, wave.z[k]}, {wave.normalX[k], 0, -1}, {0.2f * k, 1.0f - 0.1f * k}};
    };
    for (int k = 0; k < kGoalFlagPennantQuads; ++k) {
        vertices[4 * k + 0] = top(k);
        vertices[4 * k + 1] = top(k + 1);
        vertices[4 * k + 2] = bottom(k);
        vertices[4 * k + 3] = bottom(k + 1);
    }

    for (int side = 0; side < 4; ++side) {
        const PoleSide& s = kPoleSides[side];
        const Vector3 corners[4] = {{s.from.x, kPoleTop, s.from.y},
                                    {s.to.x, kPoleTop, s.to.y},
                                    {s.from.x, poleBottom, s.from.y},
                                    {s.to.x, poleBottom, s.to.y}};
        for (int i = 0; i < 4; ++i) {
            // The pole follows the five pennant quads: side 2 fills vertices 28..31.
            vertices[4 * (5 + side) + i] = {corners[i], s.normal, kQuadUvs[i]};
        }
    }

    const Vector3 topCap[4] = {{-kPoleHalf, kPoleTop, 0},
                               {0, kPoleTop, kPoleHalf},
                               {0, kPoleTop, -kPoleHalf},
                               {kPoleHalf, kPoleTop, 0}};
    // The two middle corners are swapped compared with the top cap, so the shared indices wind the
    // other way and this cap faces down.
    const Vector3 bottomCap[4] = {{-kPoleHalf, poleBottom, 0},
                                  {0, poleBottom, -kPoleHalf},
                                  {0, poleBottom, kPoleHalf},
                                  {kPoleHalf, poleBottom, 0}};
    for (int i = 0; i < 4; ++i) {
        vertices[4 * 9 + i] = {topCap[i], {0, 1, 0}, kQuadUvs[i]};
        vertices[4 * 10 + i] = {bottomCap[i], {0, -1, 0}, kQuadUvs[i]};
    }
    return vertices;
}
