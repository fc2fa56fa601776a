// The built program's answers to its command line, before any window opens: what it prints where,
// and its exit codes.
#include "support/ProgramProcess.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using namespace std::chrono_literals;

struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string output;     // a regular expression for all of standard output
    std::string firstError; // the first line of standard error, exactly
};

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(ProgramOptions, AnswersAndExitCodes) {
    const std::string usage = R"(Usage: pibo \[OPTION\]\.\.\.\n(.|\n)*--windowed(.|\n)*)";
    const std::vector<Case> cases = {
        {{"--help"}, 0, usage, ""},
        {{"-h", "--bogus"}, 0, usage, ""},
        {{"--version"}, 0, "pibo [0-9]+\\.[0-9]+\\.[0-9]+\n", ""},
        {{"--bogus"}, 2, "", "pibo: unknown option '--bogus'"},
        {{"--windowed=10x10"},
         2,
         "",
         "pibo: bad window size '10x10': give WIDTHxHEIGHT, each side 320 to 16384 pixels"},
        {{"--data"}, 2, "", "pibo: option '--data' needs a value"},
        {{"--data", "/nonexistent/pibo-data"}, 2, "", "pibo: no game data in /nonexistent/pibo-data"},
        {{"stray"}, 2, "", "pibo: unexpected argument 'stray'"},
        {{"--language=fr"}, 2, "", "pibo: unknown language 'fr': give one of ja, en"},
        {{"--language=../en"}, 2, "", "pibo: bad language '../en': give a code such as ja or en"},
        {{"--language"}, 2, "", "pibo: option '--language' needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        ProgramProcess program({}, c.arguments);
        ASSERT_EQ(program.WaitForExit(60s), c.exitCode) << program.ErrorOutput();
        EXPECT_TRUE(std::regex_match(program.Output(), std::regex(c.output))) << program.Output();
        const std::string errors = program.ErrorOutput();
        EXPECT_EQ(FirstLine(errors), c.firstError);
        if (c.exitCode == 2) {
            // One line, then the usage.
            EXPECT_TRUE(std::regex_match(errors.substr(errors.find('\n') + 1), std::regex(usage))) << errors;
        }
    }
}

} // namespace
