#pragma once
#include <string>
#include <vector>

// The command line as UTF-8 texts, the program's name first.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A game started from a console writes its answers (--help, --version, a bad option) there even where
// the system gives a windowed program no console of its own.
void ConnectToConsole();
