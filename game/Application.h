#pragma once

// Starts the game and runs it until the quit message; returns the process exit code (non-zero, with
// one line on standard error, when the window or its context cannot be made).
int RunApplication();
