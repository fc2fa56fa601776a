#include "stage/DrawOrder.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A unit box stretched to size and standing at a place on the board.
Matrix Placed(Vector3 at, Vector3 size) {
    Matrix m = MatrixScaling(size.x, size.y, size.z);
    m.SetRow(3, at);
    return m;
}

struct OrderCase {
    std::string name;
    std::vector<DrawnBox> boxes; // in the level's order
    std::vector<uint32_t> drawn;
    friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

class DrawOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DrawOrderTest, DrawsNearestFirstButKeepsTheLevelsOrderAmongOverlappingBoxes) {
    EXPECT_EQ(NearestFirst(GetParam().boxes), GetParam().drawn);
}

const Matrix kFloor = Placed({0, -0.5f, 0}, {16, 1, 20});
const Matrix kCrate = Placed({2, 0.5f, 3}, {1, 1, 1});
const Matrix kWallAlongX = Placed({0, 0.5f, 0}, {6.4f, 1, 0.4f});
const Matrix kWallAlongZ = Placed({-1.5f, 0.5f, -3}, {0.4f, 1, 6.4f});
const Matrix kFarPost = Placed({6, 0.5f, 8}, {0.5f, 1, 0.5f});
// Turned a quarter about the vertical: its length now runs along z and crosses kWallAlongX.
const Matrix kTurnedWall = [] {
    Matrix m = MatrixScaling(6.4f, 1, 0.4f) * MatrixRotationY(1.5707964f);
    m.SetRow(3, {1, 0.5f, 0});
    return m;
}();

INSTANTIATE_TEST_SUITE_P(
    Boxes, DrawOrderTest,
    ::testing::Values(
        OrderCase{"Apart", {{9, kFarPost}, {3, kCrate}, {5, kWallAlongZ}}, {1, 2, 0}},
        // A crate standing on the floor only touches it: the two sort freely.
        OrderCase{"TouchingSortFreely", {{10, kFloor}, {4, kCrate}}, {1, 0}},
        // Crossing walls share the square where their tops coincide: the level's order stays, and
        // the pair goes where its nearer wall would.
        OrderCase{"CrossingKeepLevelOrder", {{9, kFarPost}, {8, kWallAlongX}, {3, kWallAlongZ}}, {1, 2, 0}},
        OrderCase{"TurnedBoxOverlaps", {{7, kWallAlongX}, {2, kTurnedWall}, {5, kCrate}}, {0, 1, 2}},
        // A overlaps B and B overlaps C: all three keep their order, though A and C are apart.
        OrderCase{"OverlapChains",
                  {{9, Placed({0, 0, 0}, {2, 1, 1})},
                   {4, kFarPost},
                   {6, Placed({1.5f, 0, 0}, {2, 1, 1})},
                   {1, Placed({3, 0, 0}, {2, 1, 1})}},
                  {0, 2, 3, 1}},
        OrderCase{"Nothing", {}, {}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

} // namespace
