// Runs the built game on the test's X display and watches it from outside, as a player's desktop would.
#include "support/ProgramProcess.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::filesystem::path kRuntimeDir = PIBO_RUNTIME_DIR;

int Field(const std::string& xwininfo, const std::string& name) {
    const std::regex pattern(name + R"(:\s+(-?\d+))");
    std::smatch match;
    return std::regex_search(xwininfo, match, pattern) ? std::stoi(match[1]) : -1;
}

// The frame rates of the frame-statistics lines, in order.
std::vector<double> FrameRates(const std::string& errorOutput) {
    std::vector<double> rates;
    const std::regex line(R"(\[ Frame \] \d+ frames in [0-9.]+ s: ([0-9.]+) fps)");
    for (auto it = std::sregex_iterator(errorOutput.begin(), errorOutput.end(), line);
         it != std::sregex_iterator(); ++it) {
        rates.push_back(std::stod((*it)[1]));
    }
    return rates;
}

// How fast frames come is a figure of the machine, not a test: scripts/frame-figures.sh measures it,
// and the loop's schedule is tested on a scripted clock. Here the program must cover the screen, run
// its frames and close through its own quit path when the window is closed.
TEST(ProgramTest, CoversTheScreenRunsFramesAndClosesThroughItsQuitPath) {
    ProgramProcess game({"PIBO_FRAME_STATS=1"});
    const std::string window = FindGameWindow(60s);
    ASSERT_FALSE(window.empty()) << game.ErrorOutput();
    const std::string windowInfo = Capture("xwininfo -id " + window);
    const std::string rootInfo = Capture("xwininfo -root");
    EXPECT_EQ(Field(windowInfo, "Absolute upper-left X"), 0);
    EXPECT_EQ(Field(windowInfo, "Absolute upper-left Y"), 0);
    EXPECT_EQ(Field(windowInfo, "Width"), Field(rootInfo, "Width"));
    EXPECT_EQ(Field(windowInfo, "Height"), Field(rootInfo, "Height"));
    EXPECT_NE(windowInfo.find("\"PIBO\""), std::string::npos) << windowInfo;

    // Started from "/", it works from its own folder.
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(game.pid) + "/cwd"),
              std::filesystem::canonical(kRuntimeDir));

    // Frames go on: two frame-report lines, however slowly a busy machine draws them.
    std::vector<double> rates;
    for (const auto deadline = Clock::now() + 120s; rates.size() < 2 && Clock::now() < deadline;) {
        std::this_thread::sleep_for(250ms);
        rates = FrameRates(game.ErrorOutput());
    }
    ASSERT_GE(rates.size(), 2u) << game.ErrorOutput();
    for (const double rate : rates) {
        EXPECT_GT(rate, 0.0);
        EXPECT_LE(rate, 61.0) << "faster than 60 frames per second";
    }

    Capture("xdotool windowclose " + window);
    const std::optional<int> exitCode = game.WaitForExit(60s);
    ASSERT_TRUE(exitCode.has_value()) << "still running a minute after the window was closed";
    EXPECT_EQ(*exitCode, 0) << game.ErrorOutput();
    // The line the program writes after its loop and exit path have run.
    EXPECT_NE(game.ErrorOutput().find("[ Memory ] peak resident"), std::string::npos) << game.ErrorOutput();
}

struct FailureCase {
    const char* name;
    std::vector<std::string> environment;
    const char* reason;
};

class ProgramFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ProgramFailureTest, EndsWithOneLineAndANonZeroCode) {
    ProgramProcess game(GetParam().environment);
    const std::optional<int> exitCode = game.WaitForExit(60s);
    ASSERT_TRUE(exitCode.has_value()) << "still running";
    EXPECT_NE(*exitCode, 0);
    const std::string output = game.ErrorOutput();
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_EQ(output.rfind("PIBO: ", 0), 0u) << output;
    EXPECT_NE(output.find(GetParam().reason), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, ProgramFailureTest,
    ::testing::Values(FailureCase{"NoDisplay", {"DISPLAY=:999"}, "cannot open the display"},
                      FailureCase{"OpenGLBelow33", {"MESA_GL_VERSION_OVERRIDE=3.2"}, "OpenGL 3.3"},
                      FailureCase{
                          "NoTextureStorage",
                          {"MESA_GL_VERSION_OVERRIDE=3.3", "MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_storage"},
                          "GL_ARB_texture_storage"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
