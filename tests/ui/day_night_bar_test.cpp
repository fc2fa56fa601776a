/*
 * Drives the slider and clock button that choose between a sky the player sets and one that
 * follows the local time. Each test starts from a saved mode and notch, sends mouse, keyboard or
 * pad input, and compares the bar, the sky and the save data, which have to agree after a change.
 * The slider button holds the notch, while a separate knob sprite shows where it is drawn, so the
 * two can differ during a drag or a glide.
 */
#include "support/UiTest.h"

#include "engine/Input.h"
#include "platform/PadButton.h"
#include "render/DayNightCycleSkyBox.h"
#include "ui/DayNightCycleBar.h"
#include "ui/DayNightCycleSkyBoxController.h"
#include "ui/KeyFocus.h"
#include "ui/MenuNavigator.h"

namespace {

// Holds the sky, the bar and the bar's widgets that the tests steer. The pointers are null until
// Start has run.
class DayNightBarTest : public UiTest {
protected:
    // The sky and its bar from the save data, as at start-up.
    void Start(SkyCycleMode mode, uint8_t slide) {
        // The save data has to be filled in first, because the sky and its bar are created from it
        // on the next lines.
        game->saveData.skyBoxCycleMode = uint8_t(mode);
        game->saveData.skyBoxSlide = slide;
        sky = CreateSkyWithBar(game->saveData);
        bar = DayNightCycleSkyBoxController::Get();
        button = bar->GetGui<DayNightCycleBar_SliderButton>("slider-button");
        knob = bar->GetGui<Gui>("slider-sprite");
        sync = bar->GetGui<Gui>("sync-button-dummy");
        RunFrames(1); // begin play
    }
    // Notch 0 sits at 80% of the window's width and each notch adds 1.9%: in a window 1000 wide,
    // notch 6 is at 800 + 114 = 914.
    float NotchX(float notch) const { return 0.8f * window.width + notch * 0.019f * window.width; }
    float BarY() const { return 0.87f * window.height; }
    // Exactly one side is bright. The clock button takes input only while the slider rules, as
    // there is nothing to hand back otherwise.
    void ExpectSliderLit(bool lit) const {
        const Vector4 bright{1, 1, 1, 1}, dim{0.5f, 0.5f, 0.5f, 1};
        EXPECT_EQ(knob->color, lit ? bright : dim);
        EXPECT_EQ(bar->GetGui<Gui>("back-sprite")->color, lit ? bright : dim);
        EXPECT_EQ(bar->GetGui<Gui>("sync-button-sprite")->color, lit ? dim : bright);
        EXPECT_EQ(sync->inputEnabled, lit);
    }

    DayNightCycleSkyBox* sky = nullptr;
    DayNightCycleSkyBoxController* bar = nullptr;
    DayNightCycleBar_SliderButton* button = nullptr;
    Gui* knob = nullptr;
    Gui* sync = nullptr;
};

TEST_F(DayNightBarTest, ShowsTheSavedNotchAndMode) {
    Start(SkyCycleMode::USER_PREFERENCE, 3);
    EXPECT_EQ(button->notch, 3);
    EXPECT_NEAR(button->posX, NotchX(3), 1e-3);
    EXPECT_NEAR(knob->posX, NotchX(3), 1e-3);
    EXPECT_FLOAT_EQ(button->targetX, button->posX);
    ExpectSliderLit(true);
    // Mode 0 is the clock's, so the slider goes dim; this call changes the highlight without a
    // click.
    bar->HighlightByMode(0);
    ExpectSliderLit(false);
    // A damaged save file's notch stops at the track's end.
    bar->MoveToNotch(9);
    // The track has seven notches, 0 to 6, so 9 is cut to 6.
    EXPECT_EQ(button->notch, 6);
    bar->MoveToNotch(0);
    EXPECT_NEAR(knob->posX, NotchX(0), 1e-3);
}

TEST_F(DayNightBarTest, PressingTheKnobWithoutMovingHandsTheSkyToTheSliderAtItsNotch) {
    Start(SkyCycleMode::SYNC_LOCAL_DATETIME, 2);
    ExpectSliderLit(false);
    // The pointer rests on the knob for a frame so that the button is hovered before the press
    // arrives.
    PointAt(button->posX, BarY());
    RunFrames(1);
    host.Press(vk::LeftButton);
    RunFrames(1);
    // The press alone changes the mode, before any movement or release, and keeps the saved notch
    // 2.
    EXPECT_EQ(sky->cycleMode, SkyCycleMode::USER_PREFERENCE);
    EXPECT_EQ(game->saveData.skyBoxCycleMode, 1);
    EXPECT_EQ(game->saveData.skyBoxSlide, 2);
    EXPECT_EQ(button->notch, 2);
    EXPECT_EQ(sky->slide, 2);
    ExpectSliderLit(true);
    host.Release(vk::LeftButton);
    RunFrames(1);
    EXPECT_EQ(button->notch, 2);
}

TEST_F(DayNightBarTest, DraggingFarRightStepsOneNotchPerFrameUpToTheLast) {
    Start(SkyCycleMode::USER_PREFERENCE, 0);
    PointAt(button->posX, BarY());
    RunFrames(1);
    host.Press(vk::LeftButton);
    RunFrames(1);
    PointAt(window.width - 10.0f, BarY());
    for (int frame = 1; frame <= 8; ++frame) {
        RunFrames(1);
        // The pointer is far beyond the track from the first frame, yet the notch climbs by one a
        // frame; frames 7 and 8 show that it stays at 6.
        const int expected = std::min(frame, 6);
        EXPECT_EQ(button->notch, expected) << "frame " << frame;
        EXPECT_EQ(sky->slide, expected) << "frame " << frame;
        EXPECT_EQ(game->saveData.skyBoxSlide, expected) << "frame " << frame;
    }
    // The knob stops at the track's end, in whole pixels.
    EXPECT_EQ(knob->posX, std::floor(0.8f * window.width) + std::floor(6 * 0.019f * window.width));
    EXPECT_NEAR(button->posX, NotchX(6), 1e-2);
    // And back to the left end the same way.
    PointAt(0.0f, BarY());
    RunFrames(3);
    // Three frames take the notch from 6 to 3, while the knob has already reached the left end: it
    // follows the pointer without waiting for the notch.
    EXPECT_EQ(button->notch, 3);
    EXPECT_EQ(knob->posX, std::floor(0.8f * window.width));
}

TEST_F(DayNightBarTest, KnobGlidesBackOntoTheLastNotchAfterRelease) {
    Start(SkyCycleMode::USER_PREFERENCE, 0);
    PointAt(button->posX, BarY());
    RunFrames(1);
    host.Press(vk::LeftButton);
    RunFrames(1);
    // Between notches 1 and 2, so the knob has a visible way to go back once it is let go.
    const float between = NotchX(1.6f);
    PointAt(between, BarY());
    RunFrames(1);
    ASSERT_EQ(button->notch, 1);
    EXPECT_NEAR(knob->posX, std::round(between), 1.0f);
    host.Release(vk::LeftButton);
    const float start = knob->posX;
    RunFrames(1);
    // The knob glides 10 pixels a frame. The gap is 0.6 of a notch, about 21.9 pixels in a window
    // 1920 wide, so the third step is a short one that ends on the target.
    EXPECT_NEAR(knob->posX, start - 10.0f, 1e-3);
    RunFrames(1);
    EXPECT_NEAR(knob->posX, start - 20.0f, 1e-3);
    RunFrames(2);
    EXPECT_FLOAT_EQ(knob->posX, button->targetX);
    EXPECT_NEAR(knob->posX, NotchX(1), 1e-3);
    EXPECT_EQ(button->notch, 1);
}

TEST_F(DayNightBarTest, SyncButtonGivesTheSkyBackToTheClockThenIgnoresClicks) {
    Start(SkyCycleMode::USER_PREFERENCE, 4);
    PointAt(sync->posX, sync->posY);
    RunFrames(1);
    ASSERT_TRUE(sync->hovered);
    ClickWith(vk::LeftButton);
    EXPECT_EQ(sky->cycleMode, SkyCycleMode::SYNC_LOCAL_DATETIME);
    EXPECT_EQ(game->saveData.skyBoxCycleMode, 0);
    // The button stops taking input under a pointer that has not moved, so the cursor has to
    // return to the arrow at once.
    EXPECT_EQ(RequestedCursor(), CursorKind::MOUSE_ARROW);
    ExpectSliderLit(false);

    // Only the sky is changed here, not the bar, so the clock button stays disabled and a handled
    // click would flip the mode back.
    sky->cycleMode = SkyCycleMode::USER_PREFERENCE; // a click now would show
    RunFrames(1);
    EXPECT_FALSE(sync->hovered);
    ClickWith(vk::LeftButton);
    EXPECT_EQ(sky->cycleMode, SkyCycleMode::USER_PREFERENCE);
}

// The keys and the pad reach the slider like any button; then Left and Right move its knob a notch
// each, and pass the focus on past the track's ends.
TEST_F(DayNightBarTest, KeysMoveTheFocusedKnobANotchAndLeaveAtTheEnds) {
    Start(SkyCycleMode::SYNC_LOCAL_DATETIME, 5);
    new MenuNavigator();
    // The frame after the release lets the next tap count as a new press.
    const auto tap = [this](int32_t key) {
        host.Press(key);
        RunFrames(1);
        host.Release(key);
        RunFrames(1);
    };
    // An empty pad state stands for letting go. The parameter hides the fixture's button member
    // inside this lambda, so here the name means the pad's bit mask.
    const auto push = [this](uint32_t button) {
        host.ConnectGamepad(GamepadState{uint16_t(button)});
        RunFrames(1);
        host.ConnectGamepad(GamepadState{});
        RunFrames(1);
    };
    SetKeyFocus(button);
    UseInputDevice(InputDevice::Keyboard);
    RunFrames(1);
    // With the keyboard in use, the focused widget counts as hovered wherever the pointer is.
    EXPECT_TRUE(button->hovered);
    EXPECT_FLOAT_EQ(knob->scale, knob->baseScale * 1.5f) << "the focused knob stands out";

    // One press does two things: it steps from 5 to 6 and takes the sky away from the clock.
    tap(vk::Right);
    EXPECT_EQ(button->notch, 6);
    EXPECT_EQ(sky->slide, 6);
    EXPECT_EQ(sky->cycleMode, SkyCycleMode::USER_PREFERENCE) << "the slider now rules";
    EXPECT_EQ(game->saveData.skyBoxCycleMode, 1);
    EXPECT_EQ(game->saveData.skyBoxSlide, 6);
    ExpectSliderLit(true);
    RunFrames(30);
    EXPECT_NEAR(knob->posX, NotchX(6), 1e-3) << "the knob glides onto the notch";

    tap(vk::Right);
    EXPECT_EQ(button->notch, 6);
    EXPECT_EQ(KeyFocus(), sync) << "past the last notch the focus goes on to the clock";

    SetKeyFocus(button);
    // Six pushes use up exactly the six steps from 6 to 0, so none is left over to move the focus
    // away.
    for (int step = 0; step < 6; ++step) {
        push(pad::DpadLeft);
    }
    EXPECT_EQ(button->notch, 0);
    EXPECT_EQ(game->saveData.skyBoxSlide, 0);
    EXPECT_EQ(KeyFocus(), button);
    // A false return means that no step was taken, which lets the caller move the focus instead.
    EXPECT_FALSE(button->StepSideways(-1)) << "past the first notch the focus may go on";
    EXPECT_EQ(button->notch, 0);
}

} // namespace
