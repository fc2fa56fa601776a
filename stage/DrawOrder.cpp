#include "stage/DrawOrder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Less than this apart counts as touching: level files place boxes on a grid of hundredths.
constexpr float kTouching = 1e-3f;

// The box's centre and half sizes along the board's axes.
struct Extent {
    Vector3 centre;
    Vector3 half;
};

Extent ExtentOf(const Matrix& m) {
    const auto half = [&m](int axis) {
        return 0.5f * (std::fabs(m.m[0][axis]) + std::fabs(m.m[1][axis]) + std::fabs(m.m[2][axis]));
    };
    return {m.Translation(), {half(0), half(1), half(2)}};
}

bool Overlap(const Extent& a, const Extent& b) {
    return std::fabs(a.centre.x - b.centre.x) < a.half.x + b.half.x - kTouching &&
           std::fabs(a.centre.y - b.centre.y) < a.half.y + b.half.y - kTouching &&
           std::fabs(a.centre.z - b.centre.z) < a.half.z + b.half.z - kTouching;
}

uint32_t Root(std::vector<uint32_t>& parent, uint32_t i) {
    while (parent[i] != i) {
        i = parent[i] = parent[parent[i]];
    }
    return i;
}

} // namespace

std::vector<uint32_t> NearestFirst(const std::vector<DrawnBox>& boxes) {
    const auto count = uint32_t(boxes.size());
    std::vector<Extent> extents;
    extents.reserve(count);
    for (const DrawnBox& box : boxes) {
        extents.push_back(ExtentOf(box.local));
    }
    // Overlapping boxes join one group, whose first box in the level's order names it.
    std::vector<uint32_t> group(count);
    std::iota(group.begin(), group.end(), 0u);
    for (uint32_t a = 0; a < count; ++a) {
        for (uint32_t b = a + 1; b < count; ++b) {
            if (Overlap(extents[a], extents[b])) {
                const uint32_t ra = Root(group, a);
                const uint32_t rb = Root(group, b);
                group[std::max(ra, rb)] = std::min(ra, rb);
            }
        }
    }
    // A group is as near as its nearest box.
    std::vector<float> groupDistance(count, INFINITY);
    for (uint32_t i = 0; i < count; ++i) {
        group[i] = Root(group, i);
        groupDistance[group[i]] = std::min(groupDistance[group[i]], boxes[i].distance);
    }
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const uint32_t ga = group[a];
        const uint32_t gb = group[b];
        return groupDistance[ga] != groupDistance[gb] ? groupDistance[ga] < groupDistance[gb] : ga < gb;
    });
    return order;
}
