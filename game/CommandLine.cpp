/*
 * Turns the argument list into a CommandLine with getopt_long and builds the usage and version
 * texts. Options are handled in the order given, a later one overriding an earlier; the first
 * mistake, or the first request for help or the version, ends the reading at once. Nothing is
 * printed here: an error travels back as text in the result. getopt_long works through global
 * variables, so ParseCommandLine must not run on two threads at once.
 */
#include "game/CommandLine.h"

#include "base/LanguageCode.h"
#include "base/Utf8Path.h"
#include "platform/UserFolders.h"

#include <charconv>
#include <fmt/format.h>
#include <getopt.h>
#include <vector>

namespace {

constexpr uint32_t kSmallestWindow = 320;
constexpr uint32_t kLargestWindow = 16384;

// Values from 256 up cannot be mistaken for a character, so the long-only options do not collide
// with a letter, ':' or '?'. kHelp is 'h' so that -h and --help share a case.
enum Option : int { kHelp = 'h', kVersion = 256, kFullscreen, kWindowed, kData, kLanguage };

constexpr option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"windowed", optional_argument, nullptr, kWindowed},
    {"data", required_argument, nullptr, kData},
    {"language", required_argument, nullptr, kLanguage},
    {nullptr, 0, nullptr, 0},
};

// from_chars takes no sign or leading space, and the end check refuses leftovers: "800" passes;
// "800px", "+800" and "319" do not. side may be overwritten even when the result is false.
bool ParseSide(std::string_view text, uint32_t& side) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), side);
    return failure == std::errc() && end == text.data() + text.size() && side >= kSmallestWindow &&
           side <= kLargestWindow;
}

// "WIDTHxHEIGHT", each side a plain decimal number of pixels.
bool ParseSize(std::string_view text, uint32_t& width, uint32_t& height) {
    // Split at the first x, so "800x600x2" fails on its second side, "600x2".
    const size_t x = text.find('x');
    return x != std::string_view::npos && ParseSide(text.substr(0, x), width) &&
           ParseSide(text.substr(x + 1), height);
}

// A long option ("--name") that is known and takes no value.
bool TakesNoValue(std::string_view seen) {
    for (const option& known : kOptions) {
        if (known.name != nullptr && seen == fmt::format("--{}", known.name)) {
            return known.has_arg == no_argument;
        }
    }
    return false;
}

CommandLine Failed(std::string error) {
    CommandLine result;
    result.action = CommandLine::Action::Fail;
    result.error = std::move(error);
    return result;
}

} // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
    // getopt_long reorders and keeps pointers into its argument vector: it gets copies.
    std::vector<std::string> copies(arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : copies) {
        // The pointers go into the strings of copies, which must not grow or be reassigned from
        // here on.
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(copies.size());

    CommandLine result;
    optind = 0; // a full restart of the parser's state
    opterr = 0; // the messages are ours
    for (;;) {
        // The leading colon makes a missing value come back as ':' instead of '?', so the two get
        // different messages.
        const int option = getopt_long(argc, argv.data(), ":h", kOptions, nullptr);
        if (option == -1) {
            break;
        }
        // The argument getopt_long just read, without any "=value".
        std::string seen = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        seen = seen.substr(0, seen.find('='));
        switch (option) {
        // What follows is not looked at: "--help --bogus" shows the help, "--bogus --help" fails.
        case kHelp:
            result.action = CommandLine::Action::Help;
            return result;
        case kVersion:
            result.action = CommandLine::Action::Version;
            return result;
        case kFullscreen:
            result.windowed = false;
            break;
        case kWindowed:
            result.windowed = true;
            // Set again each time, so a bare --windowed after --windowed=800x600 returns to
            // 1366x768. A size counts only when joined with '='; in "--windowed 800x600" it is
            // left over as an unexpected argument.
            result.width = 1366;
            result.height = 768;
            if (optarg != nullptr && !ParseSize(optarg, result.width, result.height)) {
                return Failed(
                    fmt::format("bad window size '{}': give WIDTHxHEIGHT, each side {} to {} pixels", optarg,
                                kSmallestWindow, kLargestWindow));
            }
            break;
        case kData:
            // A value is required, but "--data=" still gets here with an empty one.
            if (optarg[0] == '\0') {
                return Failed("--data needs a folder");
            }
            result.dataFolder = Utf8Path(optarg);
            break;
        case kLanguage:
            if (!IsLanguageCode(optarg)) {
                return Failed(fmt::format("bad language '{}': give a code such as ja or en", optarg));
            }
            result.language = optarg;
            break;
        case ':':
            // Some getopt_long builds report a value given to an option without one this way too.
            if (TakesNoValue(seen)) {
                return Failed(fmt::format("option '{}' takes no value", seen));
            }
            return Failed(fmt::format("option '{}' needs a value", seen));
        default:
            // optopt tells the cases apart: "--help=1" sets it to 'h', an unknown "--bogus" leaves
            // it 0, and "-z" sets it to 'z' while seen has no double dash.
            if (optopt != 0 && seen.starts_with("--")) {
                return Failed(fmt::format("option '{}' takes no value", seen));
            }
            return Failed(fmt::format("unknown option '{}'", optopt != 0 && !seen.starts_with("--")
                                                                 ? fmt::format("-{}", char(optopt))
                                                                 : seen));
        }
    }
    // Non-options end up behind the options, so this names the first of them.
    if (optind < argc) {
        return Failed(fmt::format("unexpected argument '{}'", argv[optind]));
    }
    return result;
}

// The window size is written out in the text and must follow the defaults in CommandLine and
// ParseCommandLine.
std::string Usage(std::string_view program) {
    return fmt::format(
        "Usage: {} [OPTION]...\n"
        "Tilt the board and roll the ball to the goal flag.\n"
        "\n"
        "      --fullscreen        cover the whole screen (the default)\n"
        "      --windowed[=WxH]    play in a window that can be resized, 1366x768 unless given\n"
        "      --data DIR          read the game data from DIR\n"
        "      --language=LANG     show the texts in LANG (ja, en) instead of the chosen one\n"
        "  -h, --help              show this help and exit\n"
        "      --version           show the version and exit\n"
        "\n"
        "Progress is saved beside the game data when that can be written, otherwise in\n"
        "{}. F12 saves a screenshot to {}.\n",
        program, UserDataFolderText(), ScreenshotFolderText());
}

std::string VersionText() {
    return fmt::format("pibo {}\n", PIBO_VERSION);
}
