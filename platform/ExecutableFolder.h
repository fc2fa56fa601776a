#pragma once
#include <string>

// Makes the folder that holds the running executable the working directory, so "resources/..."
// and "data/..." resolve beside it wherever the game was started from. False and a reason on failure.
bool EnterExecutableFolder(std::string& error);
