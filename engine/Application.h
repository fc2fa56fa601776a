#pragma once

#include <functional>

class Host;
struct Window;
class FrameStats;

// Starts the game and runs it until the quit message; returns the process exit code
// (non-zero, with one line on standard error, when the window or its context cannot be made).
int RunApplication();

// With the window open on host: sets up the game viewport, creates the game mode (the bare one
// unless createGameMode makes another), runs the message loop until quit, then the exit path: the
// record files' save pass, then every object deleted in registry order. Returns the exit code (0).
int RunGame(Host& host, Window& window, FrameStats* stats, const std::function<void()>& createGameMode = {});
