// The command line as the player types it: every option, bad values and unknown options (the exit
// codes they lead to are checked on the built program).
#include "game/CommandLine.h"

#include <gtest/gtest.h>
#include <regex>
#include <vector>

namespace {

using Action = CommandLine::Action;

// The parser expects the program's name as the first element, so this puts one in front and the
// cases list only what the player types. Parse({}) therefore passes a vector of one element, not
// an empty one.
CommandLine Parse(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"/usr/games/pibo"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return ParseCommandLine(all);
}

// Puts brackets round each argument so that spaces and empty strings stay visible in a failure
// message: {"--data", "x"} gives " [--data] [x]", and no arguments give an empty string.
std::string Shown(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        line += " [" + argument + "]";
    }
    return line;
}

// A later option overrides an earlier one. A bare --windowed also drops a size given before it, so
// "--windowed=800x600 --windowed" ends at 1366x768. The rows 320x320 and 16384x9216 hold the
// smallest and largest side allowed, and "--win" and "--da" show that a shortened name is
// accepted.
TEST(CommandLine, WhatToPlayWith) {
    struct Case {
        std::vector<std::string> arguments; // after the program's name
        bool windowed;
        uint32_t width, height;
        std::string data; // the --data folder, empty when none
    };
    const std::vector<Case> cases = {
        {{}, false, 1366, 768, ""},
        {{"--fullscreen"}, false, 1366, 768, ""},
        {{"--windowed"}, true, 1366, 768, ""},
        {{"--windowed=960x540"}, true, 960, 540, ""},
        {{"--windowed=320x320"}, true, 320, 320, ""},
        {{"--windowed=16384x9216"}, true, 16384, 9216, ""},
        {{"--windowed=960x540", "--fullscreen"}, false, 1366, 768, ""},
        {{"--fullscreen", "--windowed"}, true, 1366, 768, ""},
        {{"--windowed=800x600", "--windowed"}, true, 1366, 768, ""},
        {{"--data", "/opt/pibo"}, false, 1366, 768, "/opt/pibo"},
        {{"--data=some dir"}, false, 1366, 768, "some dir"},
        {{"--data", "a", "--data", "b"}, false, 1366, 768, "b"},
        {{"--win=1024x576", "--da", "x"}, true, 1024, 576, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.arguments));
        const CommandLine parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.action, Action::Play);
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.windowed, c.windowed);
        if (c.windowed) { // full screen takes the display's size
            EXPECT_EQ(parsed.width, c.width);
            EXPECT_EQ(parsed.height, c.height);
        }
        // No folder and an empty folder would both compare as "" here. They cannot be confused,
        // because "--data=" is a mistake and never reaches Play.
        EXPECT_EQ(parsed.dataFolder.value_or("").string(), c.data);
    }
}

// Help and version come first, whatever else the line holds.
TEST(CommandLine, HelpAndVersion) {
    // Of the two options, the one standing first decides: "--version --help" gives Version. An
    // unknown option after --help does not turn the result into Fail.
    const std::vector<std::pair<std::vector<std::string>, Action>> cases = {
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"--windowed=960x540", "--help", "--bogus"}, Action::Help},
        {{"--version", "--help"}, Action::Version},
    };
    for (const auto& [arguments, action] : cases) {
        EXPECT_EQ(Parse(arguments).action, action) << Shown(arguments);
    }
}

// A size must be two plain decimal numbers joined by a lower-case x: signs, spaces and a third
// part are refused. 319 and 16385 lie one pixel outside the range, and 99999999999 does not fit in
// 32 bits, so it must be reported and not wrap round to a usable number. The value of --windowed
// is optional and counts only after "=", which makes the 960x540 in "--windowed 960x540" a stray
// argument.
TEST(CommandLine, EveryMistakeIsOneLine) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--windowed=960"}, "bad window size '960': give WIDTHxHEIGHT, each side 320 to 16384 pixels"},
        {{"--windowed=960x"}, "bad window size '960x'"},
        {{"--windowed=x540"}, "bad window size 'x540'"},
        {{"--windowed=960x540x2"}, "bad window size"},
        {{"--windowed=-960x540"}, "bad window size"},
        {{"--windowed=+960x540"}, "bad window size"},
        {{"--windowed= 960x540"}, "bad window size"},
        {{"--windowed=960X540"}, "bad window size"},
        {{"--windowed=319x540"}, "bad window size '319x540'"},
        {{"--windowed=960x16385"}, "bad window size"},
        {{"--windowed=99999999999x540"}, "bad window size"},
        {{"--windowed="}, "bad window size ''"},
        {{"--windowed", "960x540"}, "unexpected argument '960x540'"},
        {{"--data"}, "option '--data' needs a value"},
        {{"--data="}, "--data needs a folder"},
        {{"--fullscreen=yes"}, "option '--fullscreen' takes no value"},
        {{"--help=1"}, "option '--help' takes no value"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--language="}, "bad language ''"},
        {{"--language=../en"}, "bad language '../en'"},
        {{"--language=en/x"}, "bad language 'en/x'"},
        {{"--language"}, "option '--language' needs a value"},
    };
    for (const auto& [arguments, error] : cases) {
        SCOPED_TRACE(Shown(arguments));
        const CommandLine parsed = Parse(arguments);
        EXPECT_EQ(parsed.action, Action::Fail);
        // Each row holds only a part the message must contain, so the rest of the wording may
        // change without touching the table.
        EXPECT_NE(parsed.error.find(error), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line";
    }
}

// The parser keeps no state from one call to the next, so a mistake is not carried over.
TEST(CommandLine, TheLanguageAskedForIsKeptAsGiven) {
    EXPECT_FALSE(Parse({}).language);
    // The last language given wins, and pt_BR comes back with its case and underscore unchanged.
    EXPECT_EQ(Parse({"--language=en"}).language, "en");
    EXPECT_EQ(Parse({"--language", "pt_BR"}).language, "pt_BR"); // checked against the catalogues later
    EXPECT_EQ(Parse({"--language=ja", "--language=en"}).language, "en");
}

// Two failing lines are each followed by a good one in the same process. A position or an error
// left over from the failed call would make the good one fail or lose its option.
TEST(CommandLine, EachCallStartsAfresh) {
    EXPECT_EQ(Parse({"--bogus", "--windowed"}).action, Action::Fail);
    EXPECT_EQ(Parse({"--windowed"}).action, Action::Play);
    EXPECT_EQ(Parse({"--data"}).action, Action::Fail);
    const CommandLine again = Parse({"--data", "d"});
    EXPECT_EQ(again.action, Action::Play);
    EXPECT_EQ(again.dataFolder.value_or(""), "d");
}

TEST(CommandLine, UsageNamesEveryOptionAndTheVersionItsNumber) {
    const std::string usage = Usage("pibo");
    EXPECT_TRUE(usage.starts_with("Usage: pibo [OPTION]...\n"));
    for (const char* option : {"--fullscreen", "--windowed[=WxH]", "--data DIR", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // regex_match has to consume the whole text, so "pibo 1.2.3\n" passes, while a missing line
    // end, a fourth number or any further text does not.
    EXPECT_TRUE(std::regex_match(VersionText(), std::regex("pibo [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << VersionText();
}

} // namespace
