#pragma once

#include <functional>

class Host;
struct Window;
class FrameStats;

// With the window open on host: sets up the game viewport, lets createGameMode make the game mode,
// runs the message loop until quit, then the exit path: the registered exit saves, then every
// object deleted in registry order. Returns the exit code (0).
int RunGame(Host& host, Window& window, FrameStats* stats, const std::function<void()>& createGameMode);
