#pragma once
// Drives the built game as a player would: real X input through xdotool, judged from screenshots of
// the whole 1920 × 1080 test display. The software renderer may manage only a few frames per second,
// so every step waits on what the game shows, never on a fixed delay.
#include "platform/Image.h"
#include "support/ProgramProcess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace realgame {

using namespace std::chrono_literals;

inline const std::filesystem::path kRuntimeDir = PIBO_RUNTIME_DIR;
inline const std::filesystem::path kSaveFile = kRuntimeDir / "data" / "save.PIBO";
inline const std::filesystem::path kRecordsFile = kRuntimeDir / "data" / "records.PIBO";
inline const std::filesystem::path kSettingsFile = kRuntimeDir / "data" / "settings.PIBO";
// Every screenshot is kept here for a look after the run.
inline const std::filesystem::path kShots = kRuntimeDir.parent_path() / "screens";

// Design pixels of the 1920 × 1080 viewport.
struct Region {
    int left, top, right, bottom;
};

// A region of half-width w and half-height h about (x, y).
inline Region Around(int x, int y, int w, int h) {
    return {x - w, y - h, x + w, y + h};
}

// Pixels within the region whose colour is a grey between low and high (texts are white tinted by
// their state: 0.2 disabled, 178/255 idle, white hovered).
inline int GreyPixels(const Image& shot, const Region& region, int low, int high) {
    int count = 0;
    for (int y = std::max(region.top, 0); y < std::min<int>(region.bottom, int(shot.height)); ++y) {
        for (int x = std::max(region.left, 0); x < std::min<int>(region.right, int(shot.width)); ++x) {
            const uint32_t texel = shot.At(uint32_t(x), uint32_t(y));
            const int r = (texel >> 16) & 0xFF, g = (texel >> 8) & 0xFF, b = texel & 0xFF;
            count += std::abs(r - g) <= 3 && std::abs(g - b) <= 3 && r >= low && r <= high;
        }
    }
    return count;
}
inline int IdleText(const Image& shot, const Region& region) {
    return GreyPixels(shot, region, 172, 184);
}
inline int HoveredText(const Image& shot, const Region& region) {
    return GreyPixels(shot, region, 250, 255);
}
// Texts that are not buttons stay white.
inline int WhiteText(const Image& shot, const Region& region) {
    return HoveredText(shot, region);
}
inline int DarkText(const Image& shot, const Region& region) {
    return GreyPixels(shot, region, 46, 56);
}

// Pixels within the region whose colour passes `test(r, g, b)`.
inline int PixelsWhere(const Image& shot, const Region& region,
                       const std::function<bool(int, int, int)>& test) {
    int count = 0;
    for (int y = std::max(region.top, 0); y < std::min<int>(region.bottom, int(shot.height)); ++y) {
        for (int x = std::max(region.left, 0); x < std::min<int>(region.right, int(shot.width)); ++x) {
            const uint32_t texel = shot.At(uint32_t(x), uint32_t(y));
            count += test((texel >> 16) & 0xFF, (texel >> 8) & 0xFF, texel & 0xFF);
        }
    }
    return count;
}

// The title's first and last entries, "新しいゲーム" and "終了する": centred at 19 % of 1920, at 64 % and
// 88 % of 1080.
inline const Region kNewGameEntry = Around(365, 691, 100, 18);
inline const Region kQuitEntry = Around(365, 950, 100, 18);
// "クリアタイム:{}秒" in the middle of the clear panel; the stage number on the level board, shown as
// the stage begins, lies there too, but the countdown's digits above are hidden only by the clear.
inline const Region kClearTime = Around(960, 551, 200, 26);
inline const Region kCountdown = Around(979, 86, 50, 36);

// Stage 1's grass all over the board's middle: the stage number's board has gone.
inline bool GrassInTheMiddle(const Image& shot) {
    const Region middle = Around(960, 560, 40, 40);
    const int grass = PixelsWhere(shot, middle, [](int r, int g, int b) { return g > r + 20 && g > b + 20; });
    return grass > 80 * 80 * 9 / 10;
}

// The clear panel with its time, the countdown gone.
inline bool ClearShown(const Image& shot) {
    return WhiteText(shot, kClearTime) > 150 && WhiteText(shot, kCountdown) < 20;
}

inline int ChangedPixels(const Image& a, const Image& b, const Region& region) {
    if (a.width != b.width || a.height != b.height) {
        return 0;
    }
    int count = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            count += a.At(uint32_t(x), uint32_t(y)) != b.At(uint32_t(x), uint32_t(y));
        }
    }
    return count;
}

inline void Xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

inline Image Screenshot(const std::string& name) {
    const std::string path = (kShots / (name + ".png")).string();
    if (std::system(("import -window root " + path).c_str()) != 0) {
        return Image();
    }
    std::optional<Image> shot = LoadImageFile(path);
    return shot ? *shot : Image();
}

// Screenshots until the condition holds or the time is up; the last one taken.
inline Image ShotWhen(const std::string& name, const std::function<bool(const Image&)>& condition,
                      std::chrono::seconds timeout = 120s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Image shot = Screenshot(name);
    while (!(shot.width == 1920 && condition(shot)) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(250ms);
        shot = Screenshot(name);
    }
    return shot;
}

// A file of the runtime folder set aside for a test and put back afterwards (or removed again when
// there was none).
class SetAsideFile {
public:
    explicit SetAsideFile(std::filesystem::path path) : path(std::move(path)) {
        if (std::filesystem::exists(this->path)) {
            before = ReadTextFile(this->path);
        }
        std::filesystem::remove(this->path);
    }
    ~SetAsideFile() {
        if (before) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << *before;
        } else {
            std::filesystem::remove(path);
        }
    }
    SetAsideFile(const SetAsideFile&) = delete;
    SetAsideFile& operator=(const SetAsideFile&) = delete;

private:
    std::filesystem::path path;
    std::optional<std::string> before;
};

// The game started on a new player's save, without records, with the sky pinned to the slider's 10:30
// notch, so the pictures do not change with the hour the tests run (the runtime folder's save and
// records are put back afterwards); its window focused, and the title's menu taking input.
class RealGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(kShots);
        save.emplace(kSaveFile);
        records.emplace(kRecordsFile);
        std::ofstream(kSaveFile, std::ios::binary | std::ios::trunc) << std::string("\0\0\1\2\0\x50", 6);
        settings.emplace(kSettingsFile);
        // Japanese, whatever the machine's locale, unless a fixture names another.
        std::vector<std::string> environment{"PIBO_FRAME_STATS=1", "LANGUAGE=ja"};
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        game.emplace(environment);
        const std::string window = FindGameWindow(120s);
        ASSERT_FALSE(window.empty()) << game->ErrorOutput();
        // No window manager on the test display hands out the focus.
        Xdotool("windowfocus --sync " + window);
        Xdotool("mousemove 1700 300");
        ASSERT_TRUE(WaitForOutput("[ Start ] input allowed", 240s)) << game->ErrorOutput();
    }
    void TearDown() override {
        game.reset();
        settings.reset();
        records.reset();
        save.reset();
    }

    bool WaitForOutput(const std::string& text, std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (game->ErrorOutput().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= deadline || game->WaitForExit(0ms)) {
                return false;
            }
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }

    // A click as the game reads it. A press only counts on a hovered widget, and the release only
    // clicks if the widget is still hovered a frame later, so the pointer waits for the hover first
    // and stays until the click's effect is seen. Returns the screenshot showing the effect.
    using Condition = std::function<bool(const Image&)>;
    Image ClickAt(int x, int y, const Condition& hovered, const Condition& done, const std::string& name) {
        Xdotool(fmt::format("mousemove {} {}", x, y));
        ShotWhen(name + "-hover", hovered);
        Xdotool("click 1");
        return ShotWhen(name, done);
    }

    // From the title taking input, "新しいゲーム" clicked and the title gone.
    void StartNewGame(const std::string& name) {
        ShotWhen(name + "-title", [](const Image& s) { return IdleText(s, kQuitEntry) > 150; });
        ClickAt(
            365, 691, [](const Image& s) { return HoveredText(s, kNewGameEntry) > 150; },
            [](const Image& s) { return IdleText(s, kQuitEntry) < 20; }, name + "-new-game");
    }

    // Stage 1 as it begins, until play has begun: the clock turns only once the board takes input and
    // Escape pauses, so a test presses it once instead of again and again (a second press, handled
    // late on a slow machine, would resume). Returns the first screenshot with the clock turned.
    Image WaitForPlay(const std::string& name) {
        const Image intro = ShotWhen(
            name + "-intro",
            [](const Image& s) { return WhiteText(s, kCountdown) > 100 && GrassInTheMiddle(s); }, 300s);
        EXPECT_TRUE(GrassInTheMiddle(intro)) << game->ErrorOutput();
        const Image playing = ShotWhen(
            name + "-playing", [&intro](const Image& s) { return ChangedPixels(intro, s, kCountdown) > 50; });
        EXPECT_GT(ChangedPixels(intro, playing, kCountdown), 50) << "the countdown runs";
        return playing;
    }

    // A drag of 30 pixels upwards leans the board forward by 0.06 of its reach; let go, it stays so,
    // and the ball of stage 1 rolls to the goal.
    static void LeanTowardsTheGoal() {
        Xdotool("mousemove 960 800");
        std::this_thread::sleep_for(700ms);
        Xdotool("mousedown 1");
        std::this_thread::sleep_for(700ms);
        Xdotool("mousemove 960 770");
        std::this_thread::sleep_for(700ms);
        Xdotool("mouseup 1");
    }

    std::vector<std::string> extraEnvironment; // set by a fixture before SetUp
    std::optional<ProgramProcess> game;
    std::optional<SetAsideFile> save;
    std::optional<SetAsideFile> records;
    std::optional<SetAsideFile> settings;
};

} // namespace realgame
