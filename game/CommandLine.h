#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the player asked for on the command line.
struct CommandLine {
    enum class Action { Play, Help, Version, Fail };
    Action action = Action::Play;
    bool windowed = false; // the captioned, resizable window instead of the full screen
    uint32_t width = 1366; // the window's client size
    uint32_t height = 768;
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::string> language; // a code as the catalogues are named; checked against them later
    std::string error;                   // one line, when the action is Fail
};

// Exit code of a command line that cannot be understood.
inline constexpr int kUsageExitCode = 2;

// Reads the arguments (the program's name first) without touching the process: --help, --version,
// --fullscreen, --windowed[=WIDTHxHEIGHT], --data DIR and --language=CODE; the last of --fullscreen and
// --windowed wins.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

std::string Usage(std::string_view program);
std::string VersionText();
