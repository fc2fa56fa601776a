// Runs the built game on the test's X display and watches it from outside, as a player's desktop would.
#include "support/ProgramProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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

// Runnable processes over the last minute: a software-rendered 60 fps needs the machine to itself.
double LoadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

// The frame-statistics lines, in order: the rate and the milliseconds a frame spent working.
struct FrameLine {
    double rate;
    double tickMilliseconds;
    double busyMilliseconds; // tick + draw submission + present
};

std::vector<FrameLine> FrameLines(const std::string& errorOutput) {
    std::vector<FrameLine> lines;
    const std::regex line(
        R"(\[ Frame \] \d+ frames in [0-9.]+ s: ([0-9.]+) fps; per frame: tick ([0-9.]+) ms, )"
        R"(draw ([0-9.]+) ms, present ([0-9.]+) ms)");
    for (auto it = std::sregex_iterator(errorOutput.begin(), errorOutput.end(), line);
         it != std::sregex_iterator(); ++it) {
        const double tick = std::stod((*it)[2]);
        lines.push_back({std::stod((*it)[1]), tick, tick + std::stod((*it)[3]) + std::stod((*it)[4])});
    }
    return lines;
}

TEST(ProgramTest, CoversTheScreenHoldsSixtyFramesAndClosesCleanly) {
    ProgramProcess game({"PIBO_FRAME_STATS=1"});
    const std::string window =
        Capture("timeout 10 xdotool search --sync --onlyvisible --name '^PIBO$' | head -n 1");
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

    // The game loads its sounds, models and title first: wait for three frame-rate lines.
    std::vector<FrameLine> lines;
    for (const auto deadline = Clock::now() + 20s; lines.size() < 3 && Clock::now() < deadline;) {
        std::this_thread::sleep_for(250ms);
        lines = FrameLines(game.ErrorOutput());
    }
    ASSERT_GE(lines.size(), 3u) << game.ErrorOutput();
    // The first second includes start-up. After it the limiter holds 60 frames per second when a frame's
    // work fits in a sixtieth; when it does not (a software renderer at full screen), frames follow
    // each other without waiting. Seconds that still load (long ticks) mix both and are not judged, nor
    // are seconds near a sixtieth of work.
    const double load = LoadAverage();
    const bool overloaded = load > 1.5 * std::thread::hardware_concurrency();
    double averageRate = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const FrameLine& second = lines[i];
        averageRate += second.rate / static_cast<double>(lines.size() - 1);
        EXPECT_LE(second.rate, 61.0) << "faster than 60 frames per second";
        if (overloaded || second.tickMilliseconds > 5.0) {
            continue;
        }
        if (second.busyMilliseconds < 12.0) {
            EXPECT_NEAR(second.rate, 60.0, 1.0) << game.ErrorOutput();
        } else if (second.busyMilliseconds > 20.0) {
            const double backToBack = 1000.0 / second.busyMilliseconds;
            EXPECT_NEAR(second.rate, backToBack, 0.15 * backToBack) << game.ErrorOutput();
        }
    }

    const auto closed = Clock::now();
    Capture("xdotool windowclose " + window);
    const std::optional<int> exitCode = game.WaitForExit(1000ms);
    ASSERT_TRUE(exitCode.has_value()) << "still running a second after the window was closed";
    EXPECT_EQ(*exitCode, 0) << game.ErrorOutput();
    EXPECT_LT(Clock::now() - closed, 1000ms);
    if (overloaded) {
        GTEST_SKIP() << "frame rate " << averageRate << " not judged: load average " << load << " on "
                     << std::thread::hardware_concurrency() << " cores leaves the game no time to draw";
    }
}

struct FailureCase {
    const char* name;
    std::vector<std::string> environment;
    const char* reason;
};

class ProgramFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ProgramFailureTest, EndsWithOneLineAndANonZeroCode) {
    ProgramProcess game(GetParam().environment);
    const std::optional<int> exitCode = game.WaitForExit(10000ms);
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
                      FailureCase{"OpenGLBelow33", {"MESA_GL_VERSION_OVERRIDE=3.2"}, "OpenGL 3.3"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
