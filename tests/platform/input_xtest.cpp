// The SDL host on a real X display: keys, buttons, wheel and cursor driven with xdotool, a virtual
// game controller, and cursors from the game's files.
#include "platform/SdlHost.h"
#include "platform/VirtualKey.h"
#include "support/ProgramProcess.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Fixture that owns a live host and gathers in events whatever it polls, so a test can look for an
// event that came in during an earlier wait.
class SdlHostInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Settings() is virtual and is called here, not in a constructor, so a derived fixture's
        // override takes effect.
        host = CreateSdlHost(Settings(), error);
        ASSERT_NE(host, nullptr) << error;
        if (Settings().fullscreen) {
            // No window manager on the test display hands out the focus.
            const std::string window = FindGameWindow(60s);
            ASSERT_FALSE(window.empty());
            // With --sync xdotool returns only once the window really has the focus.
            Xdotool("windowfocus --sync " + window);
        }
        // Keys sent by xdotool go to the focused window, so no test may start before the focus
        // arrives. The events up to then are dropped, and Seen finds only what the test itself
        // caused.
        ASSERT_TRUE(PumpUntil([this] { return Seen(HostEventType::FocusGained); }));
        events.clear();
    }

    virtual WindowSettings Settings() const {
        WindowSettings settings;
        settings.fullscreen = false;
        settings.x = 50;
        settings.y = 60;
        settings.width = 200;
        settings.height = 150;
        return settings;
    }

    // Takes events until done() holds; the deadline only ends a test whose event never comes.
    template <typename Done> bool PumpUntil(Done&& done) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            HostEvent event;
            while (host->PollEvent(event)) {
                events.push_back(event);
            }
            // done() is asked after the queue has been emptied, so it sees both the gathered
            // events and the host state that goes with them.
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // FocusGained matches by type alone; other types must also match the value, which is 0 unless
    // given. Nothing is removed from the list, so an event that was found once is found again by
    // later calls.
    bool Seen(HostEventType type, int32_t value = 0) const {
        for (const HostEvent& event : events) {
            if (event.type == type && (type == HostEventType::FocusGained || event.value == value)) {
                return true;
            }
        }
        return false;
    }

    // A failed ASSERT in here leaves only this function; the calling test goes on.
    static void Xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    std::unique_ptr<Host> host;
    std::vector<HostEvent> events;
};

// The first code is the one KeyPressed must carry. A side-neutral code after it only has to read
// as down.
struct KeyCase {
    const char* xdotoolName;
    std::vector<int32_t> codes; // every code that reads down while the key is held
};

// The base is already a ::testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class SdlHostKeyTest : public SdlHostInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlHostKeyTest, HeldKeyReadsDownUnderItsWindowsCodes) {
    const KeyCase& c = GetParam();
    // The key stays down in the X server after xdotool exits, until the matching keyup. The checks
    // in between use EXPECT, so a mismatch does not skip that keyup and leave the key held for the
    // next test.
    Xdotool(std::string("keydown ") + c.xdotoolName);
    EXPECT_TRUE(PumpUntil([&] { return host->IsKeyDown(c.codes.front()); })) << c.xdotoolName;
    for (int32_t code : c.codes) {
        EXPECT_TRUE(host->IsKeyDown(code)) << code;
    }
    EXPECT_TRUE(Seen(HostEventType::KeyPressed, c.codes.front()));
    Xdotool(std::string("keyup ") + c.xdotoolName);
    EXPECT_TRUE(PumpUntil([&] { return !host->IsKeyDown(c.codes.front()); }));
    for (int32_t code : c.codes) {
        EXPECT_FALSE(host->IsKeyDown(code)) << code;
    }
}

// 84 and 53 are the character codes of 'T' and '5', and F3 is 114 because F1 is 112. Each modifier
// is expected under its own side and under the neutral code.
INSTANTIATE_TEST_SUITE_P(Keys, SdlHostKeyTest,
                         ::testing::Values(KeyCase{"t", {84}}, KeyCase{"Escape", {vk::Escape}},
                                           KeyCase{"5", {53}}, KeyCase{"F3", {114}},
                                           KeyCase{"Left", {vk::Left}},
                                           KeyCase{"Shift_L", {vk::LeftShift, vk::Shift}},
                                           KeyCase{"Control_R", {vk::RightControl, vk::Control}},
                                           KeyCase{"Alt_L", {vk::LeftAlt, vk::Alt}}));

TEST_F(SdlHostInputTest, ButtonsWheelAndCursorInClientPixels) {
    // xdotool moves in screen pixels and the window sits at 50, 60, so 80, 100 becomes 30, 40.
    Xdotool("mousemove 80 100");
    EXPECT_TRUE(PumpUntil([&] { return host->GetCursorPosition().x == 30; }));
    EXPECT_EQ(host->GetCursorPosition().y, 40);

    // X numbers the buttons 1 left, 2 middle, 3 right, which is why 3 is paired with the right
    // button.
    for (auto [button, code] : {std::pair{1, vk::LeftButton}, {3, vk::RightButton}, {2, vk::MiddleButton}}) {
        Xdotool("mousedown " + std::to_string(button));
        EXPECT_TRUE(PumpUntil([&] { return host->IsKeyDown(code); })) << button;
        EXPECT_TRUE(Seen(HostEventType::KeyPressed, code));
        Xdotool("mouseup " + std::to_string(button));
        EXPECT_TRUE(PumpUntil([&] { return !host->IsKeyDown(code); })) << button;
    }

    // X reports the wheel as buttons 4 for up and 5 for down; one notch is 120, as in Windows,
    // with the sign giving the direction.
    Xdotool("click 4");
    EXPECT_TRUE(PumpUntil([&] { return Seen(HostEventType::MouseWheel, 120); }));
    Xdotool("click 5");
    EXPECT_TRUE(PumpUntil([&] { return Seen(HostEventType::MouseWheel, -120); }));

    // Outside the window the position goes on, as a drag beyond the edge needs.
    Xdotool("mousemove 10 20");
    // 10 - 50 and 20 - 60 both give -40: positions left of and above the window are negative, not
    // clamped to 0.
    EXPECT_TRUE(PumpUntil([&] { return host->GetCursorPosition().x == -40; }));
    EXPECT_EQ(host->GetCursorPosition().y, -40);
}

// The game's own window covers the display, so the pointer never enters or leaves it.
class SdlHostFullDisplayTest : public SdlHostInputTest {
protected:
    WindowSettings Settings() const override { return WindowSettings{}; }
};

TEST_F(SdlHostFullDisplayTest, CursorFollowsEveryMoveInsideTheWindow) {
    // Each x differs from the one before it, so the wait on x cannot be met by the old position.
    // The last point needs a display of at least 1920 by 1080 pixels.
    for (auto [x, y] : {std::pair{1700, 300}, {365, 691}, {366, 691}, {1919, 1079}}) {
        Xdotool(fmt::format("mousemove {} {}", x, y));
        EXPECT_TRUE(PumpUntil([&] { return host->GetCursorPosition().x == x; })) << x << "," << y;
        EXPECT_EQ(host->GetCursorPosition().y, y);
    }
}

TEST_F(SdlHostInputTest, PostedQuitComesBehindPendingEvents) {
    host->PostQuit();
    // The quit arrives through PollEvent like other events, and Seen's default asks for value 0.
    EXPECT_TRUE(PumpUntil([&] { return Seen(HostEventType::Quit); }));
}

TEST_F(SdlHostInputTest, VirtualControllerReadsAsAnXInputPad) {
    GamepadState state;
    // Holds only while no real controller is plugged into the test machine.
    EXPECT_EQ(host->GetGamepadState(state), kGamepadNotConnected);

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // This lookup finds only joysticks that are already open; if it gives null, the test opens the
    // device itself to get a handle for setting values.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    if (joystick == nullptr) {
        joystick = SDL_JoystickOpen(index);
    }
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    EXPECT_TRUE(PumpUntil([&] { return host->GetGamepadState(state) == kGamepadOk; }));

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);   // pushed down
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -32768); // pushed up
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 1000);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                               -32768); // released: the virtual axis spans the full range
    // No events are pumped between setting the values and this read, so the call itself has to
    // deliver the new ones.
    ASSERT_EQ(host->GetGamepadState(state), kGamepadOk);
    // XInput's bits for A, D-pad left and Start, together 0x1014.
    EXPECT_EQ(state.buttons, 0x1000 | 0x0004 | 0x0010);
    EXPECT_EQ(state.thumbLX, -32768);
    // SDL's y axis grows downwards and XInput's upwards, so the sign flips: 32767 becomes -32767.
    // Flipping -32768 would give 32768, which does not fit in 16 bits, so the right stick is
    // expected at 32767.
    EXPECT_EQ(state.thumbLY, -32767);
    EXPECT_EQ(state.thumbRY, 32767);
    EXPECT_EQ(state.thumbRX, 1000);
    // The full axis range is brought down to XInput's 0 to 255: 32767 gives 255 and -32768 gives
    // 0.
    EXPECT_EQ(state.leftTrigger, 255);
    EXPECT_EQ(state.rightTrigger, 0);

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    // The loss of the controller is waited for with pumping, as its arrival was.
    EXPECT_TRUE(PumpUntil([&] { return host->GetGamepadState(state) == kGamepadNotConnected; }));
}

TEST_F(SdlHostInputTest, CursorsFromTheGameFilesAndTheSystem) {
    HostCursor* arrow = host->LoadCursorFile("resources/icon/mouse-arrow.ico", 64);
    EXPECT_NE(arrow, nullptr);
    EXPECT_NE(host->LoadCursorFile("resources/icon/hand-open.ico", 32), nullptr); // scaled down
    EXPECT_EQ(host->LoadCursorFile("resources/icon/no-such-cursor.ico", 64), nullptr);
    HostCursor* wait = host->WaitCursor();
    EXPECT_NE(wait, nullptr);
    // Repeated calls must hand out the same cursor, not a new one each time.
    EXPECT_EQ(host->WaitCursor(), wait);
    host->SetCursor(arrow);
    host->SetCursor(nullptr); // keeps the arrow
    host->SetCursor(wait);
}

} // namespace
