/*
 * Checks the iris that covers the screen in black and opens it again, counted update by update.
 * The panel's inner border radius is the size of the clear circle: 0 is fully black and
 * kOpenRadius is fully open. The fade mode selects opening or closing, and the speed sets how many
 * updates that takes. Reaching an end has effects elsewhere, such as allowing input, raising the
 * title event or posting the quit message, so the tests look on both sides of that update.
 */
#include "support/UiTest.h"

#include "engine/EngineState.h"
#include "ui/Canvas_FadeAnimation.h"
#include "ui/PanelGui.h"

#include <cmath>

namespace {

// Each test begins with a black screen and input blocked, one frame after the fade was made.
class FadeTest : public UiTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the lines after it already use the engine state and
        // run frames.
        UiTest::SetUp();
        Engine().inputAllowed = false; // as at start-up
        fade = Canvas_FadeAnimation::Get();
        RunFrames(1); // begin play
    }
    // Read afresh from the panel at each call, so it shows the latest update.
    float Radius() const { return fade->Panel()->innerBorderRadius; }
    // Updates until the radius stops changing; returns how many moved it.
    int RunUntilStill(int limit = 200) {
        int moved = 0;
        for (int i = 0; i < limit; ++i) {
            const float before = Radius();
            RunFrames(1);
            if (Radius() == before) {
                return moved;
            }
            ++moved;
        }
        return moved;
    }
    Canvas_FadeAnimation* fade = nullptr;
};

TEST_F(FadeTest, StartsBlackOnTheTopLayer) {
    EXPECT_EQ(Canvas_FadeAnimation::Get(), fade);
    PanelGui* panel = fade->Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->layer, 0);
    EXPECT_EQ(panel->borderType, 2);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(panel->color, (Vector4{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(panel->width, 1920.0f);
    EXPECT_EQ(Radius(), 0.0f);
    EXPECT_EQ(fade->fadeMode, -1);
    EXPECT_EQ(fade->fadeSpeed, 1);
}

TEST_F(FadeTest, FirstOpeningWaitsTenUpdatesThenAllowsInputWhenOpen) {
    // Ten updates of waiting and seventy of opening make the eighty that other tests run to reach
    // an open screen.
    RunFrames(10);
    EXPECT_EQ(Radius(), 0.0f);
    EXPECT_FALSE(Engine().inputAllowed);
    RunFrames(69);
    EXPECT_LT(Radius(), Canvas_FadeAnimation::kOpenRadius);
    EXPECT_FALSE(Engine().inputAllowed);
    RunFrames(1); // the 70th opening update
    EXPECT_EQ(Radius(), Canvas_FadeAnimation::kOpenRadius);
    EXPECT_TRUE(Engine().inputAllowed);
    EXPECT_EQ(fade->fadeMode, 0);
    RunFrames(5);
    EXPECT_EQ(Radius(), Canvas_FadeAnimation::kOpenRadius);
}

TEST_F(FadeTest, AnIrisOpenOverTheWholeScreenIsNotDrawn) {
    PanelGui* panel = fade->Panel();
    EXPECT_TRUE(panel->IsDrawable()) << "black at start";
    // The clear circle reaches the corners once its radius passes half the diagonal (and half a pixel).
    const float halfDiagonal = 0.5f * std::hypot(panel->width, panel->height);
    // The panel's size is in window pixels but its radius is in design units, so the limit has to
    // be converted. For a panel of 1920 by 1080 and a factor of 1, half the diagonal is about
    // 1101.5, and the two radii tried are about 1100.5 and 1102.5.
    const float designPerPixel = kDesignWidth / float(Window::Instance->width);
    panel->innerBorderRadius = (halfDiagonal - 1.0f) * designPerPixel;
    EXPECT_TRUE(panel->IsDrawable()) << "the corners are still covered";
    panel->innerBorderRadius = (halfDiagonal + 1.0f) * designPerPixel;
    EXPECT_FALSE(panel->IsDrawable());
    panel->outerBorderRadius = 2000;
    EXPECT_TRUE(panel->IsDrawable()) << "a ring with an outer edge is drawn";
    panel->outerBorderRadius = 0;
    panel->borderType = 0;
    EXPECT_TRUE(panel->IsDrawable()) << "only rings have a clear circle";
}

// The update counts include the final one that lands on the end radius.
struct Timing {
    int8_t speed;
    int openingUpdates;
    int closingUpdates;
};

TEST_F(FadeTest, UpdatesToOpenAndCloseAtEachSpeed) {
    // Gets the wait out of the way, as RunUntilStill would take it for a finished fade.
    RunFrames(10);
    // Speed 3 takes about half as many updates as speed 1, not a third.
    const Timing timings[] = {{1, 70, 68}, {3, 36, 33}};
    for (const Timing& t : timings) {
        // Each opening has to start from black, or its count would be too low.
        fade->Panel()->innerBorderRadius = 0.0f;
        fade->fadeSpeed = t.speed;
        fade->Open();
        EXPECT_EQ(RunUntilStill(), t.openingUpdates) << int(t.speed);
        // Closing for the title at speed 1 is not a return to the title: just the iris.
        fade->fadeMode = 1;
        EXPECT_EQ(RunUntilStill(), t.closingUpdates) << int(t.speed);
        EXPECT_EQ(Radius(), 0.0f);
    }
}

TEST_F(FadeTest, ReturnToTitleRaisesItsEventOnceWhenCovered) {
    int raised = 0;
    GetScreenEvents().backToTitleScreen.Bind([&raised] { ++raised; });
    RunFrames(80);
    ASSERT_TRUE(Engine().inputAllowed);
    fade->CloseForTitle();
    EXPECT_EQ(fade->fadeSpeed, 3);
    // Closing at speed 3 takes 33 updates, so the event is checked just before and just after the
    // last.
    RunFrames(32);
    EXPECT_EQ(raised, 0);
    RunFrames(1);
    EXPECT_EQ(Radius(), 0.0f);
    EXPECT_EQ(raised, 1);
    RunFrames(6); // the game mode reopens 100 ms later; until then nothing happens again
    EXPECT_EQ(raised, 1);
    fade->Open();
    // Open keeps the speed that CloseForTitle set; at speed 1 it would take 70 updates.
    EXPECT_EQ(RunUntilStill(), 36); // still at speed 3
    fade->CloseForTitle();
    // More than the 33 updates needed, to show that a second closing raises the event once and not
    // on each covered frame.
    RunFrames(40);
    EXPECT_EQ(raised, 2);
}

TEST_F(FadeTest, QuitClosesThenPostsTheQuitMessage300MillisecondsLater) {
    RunFrames(80);
    // Set to 3 first, so the check below shows that CloseForQuit puts it back to 1; closing then
    // takes 68 updates.
    fade->fadeSpeed = 3;
    fade->CloseForQuit();
    EXPECT_EQ(fade->fadeSpeed, 1);
    RunFrames(67);
    EXPECT_GT(Radius(), 0.0f);
    RunFrames(1);
    EXPECT_EQ(Radius(), 0.0f);
    // The fade is retired, but its panel must not close with it, or the game would show again
    // before the program ends.
    EXPECT_TRUE(fade->retired);
    EXPECT_TRUE(fade->Panel()->IsDrawable()); // the screen stays black

    // The delay's 20th counted frame (its first only begins play) posts the quit message.
    auto quitPosted = [this] {
        HostEvent event;
        while (host.PollEvent(event)) {
            if (event.type == HostEventType::Quit) {
                return true;
            }
        }
        return false;
    };
    for (int frame = 1; frame <= 20; ++frame) {
        window.Frame();
        // Fails for a message that comes too early as well as for one that is late or missing.
        EXPECT_EQ(quitPosted(), frame == 20) << frame;
    }
}

TEST_F(FadeTest, StandsStillWhileThePauseMenuIsOpen) {
    // Ten waiting updates and twenty of opening leave the iris partly open, where a movement
    // during the pause would show.
    RunFrames(30);
    const float radius = Radius();
    game->phase = GamePhase::PAUSED;
    RunFrames(10);
    EXPECT_EQ(Radius(), radius);
    game->phase = GamePhase::PAUSE_SETTINGS;
    RunFrames(10);
    EXPECT_EQ(Radius(), radius);
    game->phase = GamePhase::TITLE;
    RunFrames(1);
    EXPECT_GT(Radius(), radius);
}

} // namespace
