#pragma once
// The goal flag's mesh: a pennant of five quads that waves, a square pole turned 45 degrees and
// its two caps, 11 quads of 4 vertices each.
#include "platform/GpuDevice.h"

#include <array>

constexpr int kGoalFlagQuadCount = 11;
constexpr int kGoalFlagVertexCount = kGoalFlagQuadCount * 4;
constexpr int kGoalFlagPennantQuads = 5;
using GoalFlagVertices = std::array<PositionNormalUvVertex, kGoalFlagVertexCount>;

// The pennant's six columns: depth z and the x of their normal (n, 0, -1).
struct PennantWave {
    std::array<float, 6> z{0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f}; // at rest
    std::array<float, 6> normalX{};
};

// The columns at a wave phase in degrees.
PennantWave PennantWaveAt(float waveAngleDegrees);

// Quad q is vertices 4q..4q+3: quads 0-4 the pennant, 5-8 the pole's sides, 9 the top cap and
// 10 the bottom cap at y = poleBottom.
GoalFlagVertices BuildGoalFlagVertices(const PennantWave& wave, float poleBottom);
