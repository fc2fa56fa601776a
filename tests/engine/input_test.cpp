/*
 * Drives keyboard, mouse, wheel and gamepad through a scripted host and checks which events reach
 * the game objects, in what order and with what values. A test changes the host's devices, runs
 * one pass through Poll and compares the log lines written by the recorders. Events come from
 * differences between successive polls, so the order of the steps within a test matters and state
 * carries over from one Poll to the next. The last two suites call the stick and wheel conversions
 * directly, without an engine.
 */
#include "engine/support/EngineTest.h"

#include "engine/EngineState.h"
#include "platform/VirtualKey.h"

#include <functional>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int32_t kKeyA = 65;
constexpr int32_t kKeyT = 84;
constexpr int32_t kKeyZ = 90;

// The first pass begins play; afterwards the log holds input events alone.
class InputEventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        recorder = new Recorder(log, "a");
        RunFrames(1);
    }
    // The input events of the next pass.
    std::vector<std::string> Poll() {
        log.clear();
        RunFrames(1);
        // Only the first recorder's ticks and draws are dropped. A test that adds other recorders
        // finds theirs in the result.
        std::erase_if(
            log, [](const std::string& entry) { return entry == "a:Draw" || entry.starts_with("a:Tick"); });
        return log;
    }
    Recorder* recorder = nullptr;
};

TEST_F(InputEventsTest, HeldKeyGivesOneDownAndOneUp) {
    host.Press(kKeyT);
    EXPECT_THAT(Poll(), ElementsAre("a:KeyDown 84"));
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_THAT(Poll(), IsEmpty());
    }
    host.Release(kKeyT);
    EXPECT_THAT(Poll(), ElementsAre("a:KeyUp 84"));
    EXPECT_THAT(Poll(), IsEmpty());
}

// Flags describe the whole poll, not the order of the presses: Shift and Control go down together,
// so both events carry both flags. Once Control is up, even its own KeyUp lacks the ctrl flag.
TEST_F(InputEventsTest, ShiftAndControlFlagsAreThoseOfEachPoll) {
    host.Press(kKeyA);
    EXPECT_THAT(Poll(), ElementsAre("a:KeyDown 65"));
    host.Press(vk::Shift);
    host.Press(vk::Control);
    EXPECT_THAT(Poll(), ElementsAre("a:KeyDown 16 shift ctrl", "a:KeyDown 17 shift ctrl"));
    host.Release(kKeyA);
    host.Release(vk::Control);
    EXPECT_THAT(Poll(), ElementsAre("a:KeyUp 17 shift", "a:KeyUp 65 shift"));
}

// The presses are made out of order on purpose. A mouse side button is reported as a key, with
// code 5, and so comes before the letters, while the left and middle buttons follow all keys as
// buttons 0 and 2.
TEST_F(InputEventsTest, ChangesOfOneFrameComeInAscendingCodesKeysBeforeButtons) {
    host.Press(vk::LeftButton);
    host.Press(vk::Oem102);
    host.Press(kKeyZ);
    host.Press(vk::MiddleButton);
    host.Press(vk::XButton1);
    host.Press(kKeyA);
    host.MoveCursor(30, 40);
    EXPECT_THAT(Poll(), ElementsAre("a:KeyDown 5", "a:KeyDown 65", "a:KeyDown 90", "a:KeyDown 226",
                                    "a:ButtonDown 0 30,40", "a:ButtonDown 2 30,40"));
}

struct CursorCase {
    int32_t viewportX, viewportY;
    int32_t cursorX, cursorY;
    const char* expected;
};

class InputCursorTest : public InputEventsTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(InputCursorTest, ButtonPositionIsRelativeToTheViewport) {
    const CursorCase& c = GetParam();
    window.viewportX = c.viewportX;
    window.viewportY = c.viewportY;
    host.MoveCursor(c.cursorX, c.cursorY);
    host.Press(vk::RightButton);
    EXPECT_THAT(Poll(), ElementsAre(c.expected));
}

// The viewport's origin is subtracted and nothing is clamped: cursor 0 with the viewport at 1
// gives -1, and positions far outside pass through unchanged.
INSTANTIATE_TEST_SUITE_P(Viewports, InputCursorTest,
                         ::testing::Values(CursorCase{1, 0, 0, 5, "a:ButtonDown 1 -1,5"},
                                           CursorCase{0, 152, 100, 152, "a:ButtonDown 1 100,0"},
                                           CursorCase{0, 0, -20, 2000, "a:ButtonDown 1 -20,2000"}));

// A tap is over before the poll looks, so the press is latched and reported first, and the release
// waits for the following poll.
TEST_F(InputEventsTest, TapBetweenPollsReadsDownThenUp) {
    host.Tap(kKeyT);
    EXPECT_THAT(Poll(), ElementsAre("a:KeyDown 84"));
    EXPECT_THAT(Poll(), ElementsAre("a:KeyUp 84"));

    host.Tap(vk::LeftButton);
    EXPECT_THAT(Poll(), ElementsAre("a:ButtonDown 0 0,0"));
    EXPECT_THAT(Poll(), ElementsAre("a:ButtonUp 0 0,0"));

    // A side's modifier latches the side-neutral code with it.
    host.Tap(vk::RightShift);
    EXPECT_THAT(Poll(), ElementsAre("a:KeyDown 16 shift", "a:KeyDown 161 shift"));
    // The shift flag is gone here because neither code is held any more.
    EXPECT_THAT(Poll(), ElementsAre("a:KeyUp 16", "a:KeyUp 161"));
}

TEST_F(InputEventsTest, TapWhilePollingIsNotAllowedIsForgotten) {
    Engine().inputAllowed = false;
    host.Tap(kKeyT);
    // This pass has to run while input is off: it is what discards the latched tap. Without it the
    // tap would still be waiting when input is allowed again.
    Poll();
    Engine().inputAllowed = true;
    EXPECT_THAT(Poll(), IsEmpty());

    window.hasFocus = false;
    host.Tap(vk::LeftButton);
    Poll();
    window.hasFocus = true;
    EXPECT_THAT(Poll(), IsEmpty());
}

// Events mark a change from the state at the last poll, so a repeated press of a key that is
// already down adds none.
TEST_F(InputEventsTest, KeyHeldAcrossATapReportsNothingNew) {
    host.Press(kKeyT);
    EXPECT_THAT(Poll(), ElementsAre("a:KeyDown 84"));
    host.Press(kKeyT); // a second press event while held (auto-repeat of the window)
    EXPECT_THAT(Poll(), IsEmpty());
}

TEST_F(InputEventsTest, FilterSkipsObjectsWithoutInputAndHiddenWidgetsButNotTheWheel) {
    auto* deaf = new Recorder(log, "deaf", false);
    auto* hidden = new Recorder(log, "hidden");
    hidden->objectType = ObjectType::Gui;
    hidden->shown = false;
    auto* shown = new Recorder(log, "shown");
    shown->objectType = ObjectType::Gui;
    // Lets the three new objects begin play now, so that no BeginPlay entries mix with the input
    // events below.
    RunFrames(1);
    (void)deaf;

    host.Press(kKeyT);
    host.Wheel(-120);
    // The wheel goes to all four objects, ahead of the keys. The key reaches only those that take
    // input and, for a Gui object, are shown.
    EXPECT_THAT(Poll(),
                ElementsAre("a:Wheel -1", "deaf:Wheel -1", "hidden:Wheel -1", "shown:Wheel -1",
                            "a:KeyDown 84", "shown:KeyDown 84", "deaf:Tick 0.016667", "hidden:Tick 0.016667",
                            "shown:Tick 0.016667", "deaf:Draw", "hidden:Draw", "shown:Draw"));
}

TEST_F(InputEventsTest, UnpluggedPadGivesNoEvents) {
    host.DisconnectGamepad();
    EXPECT_THAT(Poll(), IsEmpty());
    EXPECT_FALSE(PadConnected());
}

TEST_F(InputEventsTest, PadButtonsChangeInTableOrderAndSurviveADisconnect) {
    GamepadState pad;
    // Sets fourteen buttons, all bits but 0x0400 and 0x0800. They are reported in a fixed order
    // that is not numeric: 0x0008 comes before 0x0004.
    pad.buttons = 0xF3FF;
    host.ConnectGamepad(pad);
    EXPECT_THAT(Poll(),
                ElementsAre("a:Axes 0 0 0 0 0 0", "a:PadDown 0x1000", "a:PadDown 0x2000", "a:PadDown 0x4000",
                            "a:PadDown 0x8000", "a:PadDown 0x0010", "a:PadDown 0x0020", "a:PadDown 0x0100",
                            "a:PadDown 0x0200", "a:PadDown 0x0040", "a:PadDown 0x0080", "a:PadDown 0x0001",
                            "a:PadDown 0x0002", "a:PadDown 0x0008", "a:PadDown 0x0004"));
    EXPECT_TRUE(PadConnected());
    EXPECT_THAT(Poll(), ElementsAre("a:Axes 0 0 0 0 0 0")); // axes every poll, buttons only on edges

    // Unplugging sends no PadUp; the button state is kept. On reconnecting, only the two buttons
    // missing from the new state are reported, and the twelve still held stay silent.
    host.DisconnectGamepad();
    EXPECT_THAT(Poll(), IsEmpty());
    EXPECT_FALSE(PadConnected());

    pad.buttons = 0xF3FF & ~0x2000 & ~0x0004;
    host.ConnectGamepad(pad);
    EXPECT_THAT(Poll(), ElementsAre("a:Axes 0 0 0 0 0 0", "a:PadUp 0x2000", "a:PadUp 0x0004"));
}

TEST_F(InputEventsTest, PadAxesAreScaledAfterTheDeadZones) {
    GamepadState pad;
    pad.thumbLX = 7848;
    pad.thumbLY = -32768;
    pad.thumbRX = 8689;
    pad.thumbRY = 32767;
    pad.leftTrigger = 255;
    pad.rightTrigger = 51;
    host.ConnectGamepad(pad);
    // The order is left x and y, right x and y, left and right trigger. 7848 still lies in the
    // left dead zone, -32768 is clamped to -1, and 51 / 255 gives 0.2. Beyond the dead zone the
    // raw value is divided by the full range, so the right stick jumps from 0 to about 0.265.
    EXPECT_THAT(Poll(), ElementsAre(fmt::format("a:Axes 0 -1 {} 1 1 0.2", 8689.0f / 32767.0f)));
}

// The device used last follows every kind of input; modifiers alone and a stick held still leave
// it where it was.
TEST_F(InputEventsTest, LastDeviceIsTheOneThatMovedLast) {
    // The mouse is the answer before any input has arrived.
    EXPECT_EQ(LastInputDevice(), InputDevice::Mouse);
    struct Step {
        const char* what;
        std::function<void()> act;
        InputDevice expected;
    };
    GamepadState pushed;
    pushed.thumbLX = 20000;
    // Well outside the dead zone. The pad stays in this position through the wheel, held-still and
    // shift steps, which shows that a stick merely held does not take over from the mouse.
    const Step steps[] = {
        {"a key", [this] { host.Tap(kKeyA); }, InputDevice::Keyboard},
        {"the cursor moved", [this] { host.MoveCursor(5, 6); }, InputDevice::Mouse},
        {"a pad button", [this] { host.ConnectGamepad(GamepadState{0x1000}); }, InputDevice::Pad},
        {"the left button", [this] { host.Tap(vk::LeftButton); }, InputDevice::Mouse},
        {"the stick pushed", [&] { host.ConnectGamepad(pushed); }, InputDevice::Pad},
        {"the wheel", [this] { host.Wheel(120); }, InputDevice::Mouse},
        {"the stick held still", [] {}, InputDevice::Mouse},
        {"shift alone", [this] { host.Tap(vk::LeftShift); }, InputDevice::Mouse},
        {"the stick inside its dead zone",
         [this] {
             // The fourth field is the left stick's x. Coming back from 20000 to 7000 is a large
             // raw change, but it ends inside the dead zone and so does not count as using the
             // pad.
             host.ConnectGamepad(GamepadState{0, 0, 0, 7000});
         },
         InputDevice::Mouse},
        {"the right stick",
         [this] {
             // The last field is the right stick's y; -9000 lies just beyond that stick's dead
             // zone of 8688.
             host.ConnectGamepad(GamepadState{0, 0, 0, 0, 0, 0, -9000});
         },
         InputDevice::Pad},
        {"a mouse side button", [this] { host.Tap(vk::XButton1); }, InputDevice::Mouse},
    };
    // The steps build on each other and must keep their order. The release of a tapped key or
    // button arrives in the next step's poll and must not outweigh the device used there.
    for (const Step& step : steps) {
        step.act();
        Poll();
        EXPECT_EQ(LastInputDevice(), step.expected) << step.what;
    }
}

TEST_F(InputEventsTest, HeldKeysAndAxesReadAsTheLastPollLeftThem) {
    host.Press(kKeyZ);
    GamepadState pad;
    pad.thumbLY = 32767;
    host.ConnectGamepad(pad);
    Poll();
    EXPECT_TRUE(KeyHeld(kKeyZ));
    EXPECT_FALSE(KeyHeld(kKeyA));
    EXPECT_EQ(PadAxes().leftY, 1.0f);

    // A pass that may not poll keeps the keys as they were but lets the stick go.
    Engine().inputAllowed = false;
    Poll();
    EXPECT_TRUE(KeyHeld(kKeyZ));
    EXPECT_EQ(PadAxes().leftY, 0.0f);
    Engine().inputAllowed = true;

    Poll();
    // Fatal on failure, because the zero expected after unplugging proves something only if the
    // axis read 1 just before.
    ASSERT_EQ(PadAxes().leftY, 1.0f);
    host.DisconnectGamepad();
    host.Release(kKeyZ);
    Poll();
    EXPECT_FALSE(KeyHeld(kKeyZ));
    EXPECT_EQ(PadAxes().leftY, 0.0f) << "an unplugged pad reads centred";
}

struct StickCase {
    int16_t raw;
    int32_t deadZone;
    float expected;
};

class StickAxisTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickAxisTest, DeadZoneIsInclusiveAndTheRangeClamped) {
    const StickCase& c = GetParam();
    EXPECT_EQ(StickAxis(c.raw, c.deadZone), c.expected) << c.raw;
}

// Pairs of neighbouring values pin the edge: 7848 reads 0 and 7849 reads 7849 / 32767, with no
// rescaling from the edge. The raw range has one more negative value than positive, so -32768
// would come out slightly below -1 without the clamp.
INSTANTIATE_TEST_SUITE_P(LeftAndRight, StickAxisTest,
                         ::testing::Values(StickCase{0, kLeftStickDeadZone, 0.0f},
                                           StickCase{7848, kLeftStickDeadZone, 0.0f},
                                           StickCase{-7848, kLeftStickDeadZone, 0.0f},
                                           StickCase{7849, kLeftStickDeadZone, 7849.0f / 32767.0f},
                                           StickCase{-7849, kLeftStickDeadZone, -7849.0f / 32767.0f},
                                           StickCase{8688, kRightStickDeadZone, 0.0f},
                                           StickCase{8689, kRightStickDeadZone, 8689.0f / 32767.0f},
                                           StickCase{-8688, kRightStickDeadZone, 0.0f},
                                           StickCase{32767, kLeftStickDeadZone, 1.0f},
                                           StickCase{-32767, kRightStickDeadZone, -1.0f},
                                           StickCase{-32768, kLeftStickDeadZone, -1.0f}));

struct WheelCase {
    int32_t delta;
    int32_t notches;
};

class WheelNotchesTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelNotchesTest, TruncatesTowardZero) {
    EXPECT_EQ(WheelNotches(GetParam().delta), GetParam().notches);
}

// One notch is 120 units. 239 gives 1 and -119 gives 0, where rounding down would give -1.
INSTANTIATE_TEST_SUITE_P(Deltas, WheelNotchesTest,
                         ::testing::Values(WheelCase{120, 1}, WheelCase{60, 0}, WheelCase{-60, 0},
                                           WheelCase{-240, -2}, WheelCase{239, 1}, WheelCase{-119, 0},
                                           WheelCase{360, 3}, WheelCase{0, 0}));

} // namespace
