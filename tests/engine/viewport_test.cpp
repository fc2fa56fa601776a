/*
 * Checks that the game picture is the largest 16:9 rectangle that fits a window's client area,
 * with bars filling the rest. A table of sizes tests the calculation alone. Further tests follow
 * its result into the window record and the device viewport, first at set-up and then through
 * resize events.
 */
#include "engine/GameViewport.h"

#include "engine/MessageLoop.h"
#include "engine/Window.h"
#include "platform/ScriptedHost.h"
#include "support/HostWindow.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct ViewportCase {
    uint32_t clientWidth, clientHeight;
    GameViewport expected;
};

class FitGameViewportTest : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(FitGameViewportTest, CentresTheLargest16By9Picture) {
    const ViewportCase& c = GetParam();
    const GameViewport viewport = FitGameViewport(c.clientWidth, c.clientHeight);
    EXPECT_EQ(viewport.x, c.expected.x);
    EXPECT_EQ(viewport.y, c.expected.y);
    EXPECT_EQ(viewport.width, c.expected.width);
    EXPECT_EQ(viewport.height, c.expected.height);
}

// For 1366x768 the width is 768 * 16 / 9 = 1365.33, cut to 1365, and the spare column goes to the
// left, so x is 1. For 1366x769 the height is 768.375, cut to 768, and the spare row stays below,
// so y is 0.
INSTANTIATE_TEST_SUITE_P(
    Clients, FitGameViewportTest,
    ::testing::Values(ViewportCase{1366, 768, {1, 0, 1365, 768}},   // wider than 16:9 by a hair
                      ViewportCase{1920, 1080, {0, 0, 1920, 1080}}, // exactly 16:9 as a float
                      ViewportCase{1280, 1024, {0, 152, 1280, 720}},
                      ViewportCase{1024, 768, {0, 96, 1024, 576}},
                      ViewportCase{2560, 1080, {320, 0, 1920, 1080}},
                      ViewportCase{1280, 720, {0, 0, 1280, 720}},
                      ViewportCase{1366, 769, {0, 0, 1366, 768}}, // narrower: full width, halves truncated
                      ViewportCase{640, 480, {0, 60, 640, 360}}));

TEST(SetUpGameViewportTest, WindowKeepsTheViewportAndTheDeviceGetsIt) {
    ScriptedHost host;
    Window window;
    // Width and height go in as the client size and come out as the picture's size, so a later fit
    // must begin from the client size again.
    window.width = 1366;
    window.height = 768;
    SetUpGameViewport(window, host);
    EXPECT_EQ(window.width, 1365u);
    EXPECT_EQ(window.height, 768u);
    EXPECT_EQ(window.viewportX, 1);
    EXPECT_EQ(window.viewportY, 0);
    EXPECT_EQ(host.viewport[0], 1);
    EXPECT_EQ(host.viewport[1], 0);
    EXPECT_EQ(host.viewport[2], 1365);
    EXPECT_EQ(host.viewport[3], 768);
}

// A window the player resizes keeps the largest 16:9 picture: each new client size is fitted again,
// and the layout reads the new viewport.
TEST(SetUpGameViewportTest, AResizedWindowIsFittedAgain) {
    // HandleHostEvent is passed neither host nor window yet has to change both, hence this helper
    // instead of two plain locals.
    ScriptedHostAndWindow inUse;
    ScriptedHost& host = inUse.host;
    Window& window = inUse.window;
    host.clientSize = {960, 540};
    window.width = 960;
    window.height = 540;
    SetUpGameViewport(window, host);
    // Bars at the sides, then above and below (800 * 9 / 16 = 450, leaving 75 at each end), then
    // none: fitting the previous picture instead of the client would fail here.
    for (const ViewportCase& c :
         {ViewportCase{1280, 540, {160, 0, 960, 540}}, ViewportCase{800, 600, {0, 75, 800, 450}},
          ViewportCase{960, 540, {0, 0, 960, 540}}}) {
        // Must be set before the event, which carries no size itself.
        host.clientSize = {c.clientWidth, c.clientHeight};
        HandleHostEvent({HostEventType::Resized, 0});
        EXPECT_EQ(window.width, c.expected.width);
        EXPECT_EQ(window.height, c.expected.height);
        EXPECT_EQ(window.viewportX, c.expected.x);
        EXPECT_EQ(window.viewportY, c.expected.y);
        // The casts are needed because braces do not allow an implicit narrowing from uint32_t to
        // int32_t.
        const int32_t viewport[4] = {c.expected.x, c.expected.y, int32_t(c.expected.width),
                                     int32_t(c.expected.height)};
        EXPECT_TRUE(std::equal(viewport, viewport + 4, host.viewport))
            << c.clientWidth << "x" << c.clientHeight;
    }
}

} // namespace
