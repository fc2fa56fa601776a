#pragma once

// Reads the command line, finds the game's data, starts the game and runs it until the quit message;
// returns the process exit code: 0 after play, --help or --version; 2 with one line and the usage on
// standard error for a command line it cannot follow; 1 with one line when the data, the window or
// its context cannot be had.
int RunApplication(int argc, char** argv);
