#pragma once
// Point clouds shared by the hull tests and the hull benchmark.
#include "base/Math.h"

#include <cmath>
#include <numbers>
#include <vector>

// Evenly spread points on a sphere (golden-angle spiral), none of them duplicated.
inline std::vector<Vector3> SpherePoints(int count, float radius = 1.0f) {
    std::vector<Vector3> points;
    points.reserve(count);
    const double goldenAngle = std::numbers::pi * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < count; ++i) {
        const double y = 1.0 - 2.0 * (i + 0.5) / count;
        const double ring = std::sqrt(1.0 - y * y);
        const double angle = goldenAngle * i;
        points.push_back({static_cast<float>(radius * ring * std::cos(angle)), static_cast<float>(radius * y),
                          static_cast<float>(radius * ring * std::sin(angle))});
    }
    return points;
}

// The vertex buffer of a latitude/longitude sphere as a modelling tool exports it: a grid of
// (stacks + 1) × (slices + 1) vertices, so the seam column and every pole vertex repeat.
inline std::vector<Vector3> UvSphereVertices(int slices, int stacks, float radius) {
    std::vector<Vector3> vertices;
    vertices.reserve(static_cast<size_t>(stacks + 1) * (slices + 1));
    for (int stack = 0; stack <= stacks; ++stack) {
        const float polar = std::numbers::pi_v<float> * stack / stacks;
        const bool pole = stack == 0 || stack == stacks;
        const float ring = pole ? 0.0f : radius * std::sin(polar);
        const float y = radius * std::cos(polar);
        for (int slice = 0; slice <= slices; ++slice) {
            const float azimuth = 2 * std::numbers::pi_v<float> * (slice % slices) / slices;
            vertices.push_back({ring * std::cos(azimuth), y, ring * std::sin(azimuth)});
        }
    }
    return vertices;
}
