// The real program played under Xvfb without touching the mouse: a new game from the title, stage 1
// leaned to its goal, back to the title from the clear and "終了する", once with the keys through
// xdotool and once with a virtual game controller the program attaches for the test
// (PIBO_VIRTUAL_PAD names the file whose appended lines set its buttons and sticks).
#include "support/RealGameDriver.h"

namespace {

using namespace realgame;

const Region kNewGame = kNewGameEntry;
const Region kQuit = kQuitEntry;
// The control guide's camera-switch icon: the T key, or the pad's yellow Y button.
const Region kCameraIcon = Around(1190, 1037, 22, 22);

int YellowPixels(const Image& shot, const Region& region) {
    int count = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            const uint32_t texel = shot.At(uint32_t(x), uint32_t(y));
            const int r = (texel >> 16) & 0xFF, g = (texel >> 8) & 0xFF, b = texel & 0xFF;
            count += r > 200 && g > 150 && g < 235 && b < 90;
        }
    }
    return count;
}

// What the player presses: a step down the menus, the confirming button, the lean forward.
class Controls {
public:
    virtual ~Controls() = default;
    // The control guide pictures the pad's buttons while the pad is in use.
    virtual bool PadPictured() const { return false; }
    virtual void Down(bool held) = 0;
    virtual void Confirm(bool held) = 0;
    virtual void Forward(bool held) = 0;
};

class Keys : public Controls {
public:
    void Down(bool held) override { Key("Down", held); }
    void Confirm(bool held) override { Key("Return", held); }
    void Forward(bool held) override { Key("Up", held); }

private:
    static void Key(const char* name, bool held) {
        Xdotool(fmt::format("{} {}", held ? "keydown" : "keyup", name));
    }
};

class VirtualPad : public Controls {
public:
    explicit VirtualPad(std::filesystem::path script) : script(std::move(script)) {}
    bool PadPictured() const override { return true; }
    void Down(bool held) override { Set("dpdown", held ? 1 : 0); }
    void Confirm(bool held) override { Set("a", held ? 1 : 0); }
    void Forward(bool held) override { Set("lefty", held ? -32768 : 0); } // SDL's y grows downwards

private:
    void Set(const char* control, int value) {
        std::ofstream(script, std::ios::app) << control << ' ' << value << '\n';
    }
    std::filesystem::path script;
};

class WithoutMouseXTest : public RealGameTest {
protected:
    // Held long enough for a poll of a slow frame to see it, then let go.
    static void Tap(const std::function<void(bool)>& control) {
        control(true);
        std::this_thread::sleep_for(700ms);
        control(false);
        std::this_thread::sleep_for(300ms);
    }
    // Taps `first` (when given) and then `control` until the game shows the effect; extra taps of a
    // step that is already made leave the choice where it is. The last screenshot.
    Image TapUntil(const std::function<void(bool)>& first, const std::function<void(bool)>& control,
                   const Condition& done, const std::string& name, std::chrono::seconds wait = 20s) {
        Image shot;
        for (int attempt = 0; attempt < 12 && !(shot.width == 1920 && done(shot)); ++attempt) {
            if (first) {
                Tap(first);
            }
            Tap(control);
            shot = ShotWhen(name, done, wait);
        }
        return shot;
    }

    void PlayFirstStageAndQuit(Controls& controls) {
        ShotWhen("nomouse-title", [](const Image& shot) { return IdleText(shot, kQuit) > 150; });
        const auto down = [&](bool held) { controls.Down(held); };
        const auto confirm = [&](bool held) { controls.Confirm(held); };

        // The first press picks "新しいゲーム", which turns white as under the pointer.
        Image shot = TapUntil(
            {}, down, [](const Image& s) { return HoveredText(s, kNewGame) > 150; }, "nomouse-new-game");
        ASSERT_GT(HoveredText(shot, kNewGame), 150) << game->ErrorOutput();
        shot = TapUntil(
            {}, confirm,
            [](const Image& s) { return IdleText(s, kQuit) < 20 && HoveredText(s, kNewGame) < 20; },
            "nomouse-started");
        ASSERT_LT(IdleText(shot, kQuit), 20) << "the stage begins";

        // Leaning forward all the way, held from the intro on, rolls the ball straight to the goal.
        controls.Forward(true);
        const Image playing = ShotWhen(
            "nomouse-playing", [](const Image& s) { return WhiteText(s, kCountdown) > 100; }, 300s);
        ASSERT_GT(WhiteText(playing, kCountdown), 100) << "the countdown shows";
        if (controls.PadPictured()) {
            EXPECT_GT(YellowPixels(playing, kCameraIcon), 300) << "the pad's Y in the control guide";
        } else {
            EXPECT_LT(YellowPixels(playing, kCameraIcon), 20) << "the T key in the control guide";
        }
        shot = ShotWhen("nomouse-cleared", ClearShown, 300s);
        controls.Forward(false);
        ASSERT_TRUE(ClearShown(shot)) << "the clear panel with its time, the countdown gone";

        // The clear's first choice, "タイトルへ", then confirmed.
        shot = TapUntil(
            down, confirm, [](const Image& s) { return IdleText(s, kQuit) > 150; }, "nomouse-title-again");
        ASSERT_GT(IdleText(shot, kQuit), 150) << "back on the title";

        // Down the menu to its last entry, "終了する", and quit.
        shot = TapUntil(
            {}, down, [](const Image& s) { return HoveredText(s, kQuit) > 150; }, "nomouse-quit");
        ASSERT_GT(HoveredText(shot, kQuit), 150) << "終了する picked";
        controls.Confirm(true);
        const std::optional<int> exitCode = game->WaitForExit(180s);
        controls.Confirm(false);
        ASSERT_TRUE(exitCode.has_value()) << "still running after the quit";
        EXPECT_EQ(*exitCode, 0) << game->ErrorOutput();
        const std::string save = ReadTextFile(kSaveFile);
        ASSERT_EQ(save.size(), 6u);
        EXPECT_EQ(save[0], 1) << "stage 2 is the one to play next";
    }
};

TEST_F(WithoutMouseXTest, KeysAloneFromTitleThroughTheFirstClearToQuit) {
    Keys keys;
    PlayFirstStageAndQuit(keys);
}

class VirtualPadXTest : public WithoutMouseXTest {
protected:
    VirtualPadXTest() {
        std::filesystem::remove(script);
        std::ofstream{script};
        extraEnvironment.push_back("PIBO_VIRTUAL_PAD=" + script.string());
    }
    ~VirtualPadXTest() override { std::filesystem::remove(script); }

    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("pibo-pad-" + std::to_string(getpid()));
};

TEST_F(VirtualPadXTest, PadAloneFromTitleThroughTheFirstClearToQuit) {
    VirtualPad pad(script);
    PlayFirstStageAndQuit(pad);
}

} // namespace
