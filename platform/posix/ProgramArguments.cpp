#include "platform/ProgramArguments.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

// Standard output and error are the terminal's already.
void ConnectToConsole() {}
