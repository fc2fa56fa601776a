#pragma once

// Starts the game and runs it until the quit message; returns the process exit code.
int RunApplication();
