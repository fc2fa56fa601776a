// The real program under Xvfb: stage 1 cleared by leaning the board a little forward with a short drag
// (a slow roll, so the ghost stays in view across several screenshots), then retried from the clear
// panel with nothing held. The player's ball rests at the start while the ghost of the first clear
// rolls up the board to the goal; the screenshot of it on its way stays as ghost-retry.png.
#include "support/RealGameDriver.h"

namespace {

using namespace realgame;

// The "新記録！" badge at the clear panel's top right corner.
const Region kBadge = Around(1286, 335, 120, 50);
// Stage 1's lane, from just ahead of the start to just short of the goal line.
const Region kLane = Around(960, 520, 40, 100);

// The badge's red band.
int BadgePixels(const Image& shot) {
    return PixelsWhere(shot, kBadge, [](int r, int g, int b) { return r > 180 && g < 90 && b < 70; });
}

class GhostXTest : public RealGameTest {};

TEST_F(GhostXTest, RetryShowsTheGhostOfTheFirstClear) {
    StartNewGame("ghost");

    WaitForPlay("ghost");

    LeanTowardsTheGoal();
    Image shot = ShotWhen("ghost-cleared", ClearShown, 300s);
    ASSERT_TRUE(ClearShown(shot)) << game->ErrorOutput();
    const Image cleared = ShotWhen("ghost-badge", [](const Image& s) { return BadgePixels(s) > 2000; });
    EXPECT_GT(BadgePixels(cleared), 2000) << "the first clear is a new record";

    // "リトライ" on the panel, then nothing held: only the ghost moves up the lane.
    Xdotool("mousemove 1190 713");
    ShotWhen("ghost-retry-hover", [](const Image&) { return true; });
    Xdotool("click 1");
    ASSERT_FALSE(ClearShown(ShotWhen("ghost-retry-start", [](const Image& s) { return !ClearShown(s); })));
    std::optional<Image> previous;
    std::optional<Image> before;
    const Image ghost = ShotWhen(
        "ghost-retry",
        [&](const Image& s) {
            if (!GrassInTheMiddle(s)) {
                previous.reset();
                return false;
            }
            if (previous && ChangedPixels(*previous, s, kLane) > 150) {
                before = previous;
                return true;
            }
            previous = s;
            return false;
        },
        300s);
    ASSERT_TRUE(before.has_value()) << "nothing moved up the lane; " << game->ErrorOutput();
    EXPECT_GT(ChangedPixels(*before, ghost, kLane), 150);
}

} // namespace
