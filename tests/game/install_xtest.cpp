// The installed game as a player gets it: installed to a prefix that is then made read-only, started
// in a window with a fresh home folder, a screenshot taken with F12 before and after the window is
// resized, and quit through the title menu. The save lands in the home folder, nothing under the
// prefix changes.
#include "support/RealGameDriver.h"
#include "support/TempFolder.h"

#include <map>
#include <tuple>

namespace {

using namespace realgame;
namespace fs = std::filesystem;

// Every path under the folder with its size and modification time.
std::map<fs::path, std::tuple<uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
    std::map<fs::path, std::tuple<uintmax_t, fs::file_time_type>> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        entries[entry.path()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    }
    return entries;
}

void ChangeModes(const fs::path& folder, fs::perms perms, fs::perm_options how) {
    fs::permissions(folder, perms, how);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_symlink()) {
            fs::permissions(entry.path(), perms, how);
        }
    }
}

std::vector<fs::path> Pngs(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

size_t Saves(const std::string& errorOutput) {
    size_t count = 0;
    for (size_t at = errorOutput.find("[ Screenshot ] /"); at != std::string::npos;
         at = errorOutput.find("[ Screenshot ] /", at + 1)) {
        ++count;
    }
    return count;
}

class InstalledGameTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        if (fs::exists(prefix)) {
            ChangeModes(prefix, fs::perms::owner_write, fs::perm_options::add);
        }
    }

    // The quit entry of the title ("終了する", at 19 %, 88 % of the viewport) in picture pixels of a
    // viewport `width` wide whose corner is at (x, y).
    static Region QuitEntry(int x, int y, int width) {
        const float scale = float(width) / 1920.0f;
        return Around(x + int(365 * scale), y + int(950 * scale), int(100 * scale), int(18 * scale));
    }

    // F12 held long enough for a frame's poll to see it; the picture it saved.
    Image TakeScreenshot(size_t count) {
        Xdotool("keydown F12");
        std::this_thread::sleep_for(60ms);
        Xdotool("keyup F12");
        // The game names each picture on standard error once it is written.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (Saves(game->ErrorOutput()) < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
        }
        const std::vector<fs::path> saved = Pngs(pictures);
        if (saved.size() != count) {
            ADD_FAILURE() << saved.size() << " screenshots, expected " << count << "\n"
                          << game->ErrorOutput();
            return Image();
        }
        return LoadImageFile(saved.back().string()).value_or(Image());
    }

    TempFolder root;
    const fs::path prefix = root.root / "prefix";
    const fs::path home = root.root / "home";
    const fs::path pictures = home / "Pictures/pibo";
    std::optional<ProgramProcess> game;
};

TEST_F(InstalledGameTest, SavesInTheHomeFolderTakesScreenshotsAndLeavesThePrefixAlone) {
    const std::string install =
        fmt::format("'{}' --install '{}' --prefix '{}' > '{}' 2>&1", PIBO_CMAKE_COMMAND, PIBO_BINARY_DIR,
                    prefix.string(), (root.root / "install.log").string());
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadTextFile(root.root / "install.log");
    ASSERT_TRUE(fs::exists(prefix / "bin/pibo"));
    ASSERT_TRUE(fs::exists(prefix / "share/pibo/data/contents.PIBO"));
    EXPECT_FALSE(fs::exists(prefix / "share/pibo/data/save.PIBO")) << "the first start is a fresh save";
    ChangeModes(prefix, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
    const auto before = Snapshot(prefix);
    fs::create_directories(home);
    fs::create_directories(kShots);

    game.emplace(std::vector<std::string>{"HOME=" + home.string(),
                                          "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "PIBO_FRAME_STATS=1"},
                 std::vector<std::string>{"--windowed=960x540"}, prefix / "bin/pibo");
    const std::string window = FindGameWindow(120s);
    ASSERT_FALSE(window.empty()) << game->ErrorOutput();
    Xdotool("windowfocus --sync " + window);
    Xdotool("mousemove 1700 300");
    const auto deadline = std::chrono::steady_clock::now() + 240s;
    while (game->ErrorOutput().find("[ Start ] input allowed") == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << game->ErrorOutput();
        ASSERT_FALSE(game->WaitForExit(100ms).has_value()) << game->ErrorOutput();
    }

    // The picture of the window as drawn: its size, the right way up (the title's menu at the bottom left).
    const Image first = TakeScreenshot(1);
    EXPECT_EQ(first.width, 960u);
    EXPECT_EQ(first.height, 540u);
    EXPECT_GT(IdleText(first, QuitEntry(0, 0, 960)), 100) << "the quit entry in the screenshot";

    // Resized wider than 16:9, the picture keeps its shape in the middle of the window.
    Xdotool("windowsize --sync " + window + " 1280 540");
    const Image wide = ShotWhen("install-resized", [](const Image& shot) {
        return IdleText(shot, QuitEntry(220 + 160, 180, 960)) > 100;
    });
    EXPECT_GT(IdleText(wide, QuitEntry(220 + 160, 180, 960)), 100) << "the menu moved with the viewport";
    const Image second = TakeScreenshot(2);
    EXPECT_EQ(second.width, 1280u);
    EXPECT_EQ(second.height, 540u);
    EXPECT_GT(IdleText(second, QuitEntry(160, 0, 960)), 100);

    // "終了する" on the title ends the game, which writes a fresh save into the home folder.
    const Region quit = QuitEntry(220 + 160, 180, 960);
    Xdotool(fmt::format("mousemove {} {}", (quit.left + quit.right) / 2, (quit.top + quit.bottom) / 2));
    ShotWhen("install-quit-hovered", [&](const Image& shot) { return HoveredText(shot, quit) > 100; });
    Xdotool("click 1");
    ASSERT_EQ(game->WaitForExit(120s), 0) << game->ErrorOutput();
    EXPECT_EQ(ReadBytes((home / ".local/share/pibo/save.PIBO").string()),
              (std::vector<unsigned char>{0, 0, 0, 0, 0, 0x50}));
    EXPECT_EQ(Snapshot(prefix), before) << "nothing written under the prefix";
}

} // namespace
