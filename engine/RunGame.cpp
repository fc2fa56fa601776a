/*
 * Wraps the message loop in set-up and tear-down. The host and window are published first, because
 * the steps after reach them through GetHost and Window::Instance, and are withdrawn last.
 */
#include "engine/RunGame.h"

#include "engine/ExitSave.h"
#include "engine/GameObject.h"
#include "engine/GameViewport.h"
#include "engine/MessageLoop.h"
#include "engine/Window.h"
#include "platform/Host.h"

int RunGame(Host& host, Window& window, FrameStats* stats, const std::function<void()>& createGameMode) {
    SetHost(&host);
    Window::Instance = &window;
    if (window.fullscreen) {
        window.x = 0;
        window.y = 0;
    }
    const ClientSize client = host.GetClientSize();
    window.width = client.width;
    window.height = client.height;
    SetUpGameViewport(window, host);

    // An empty function is allowed; the loop then runs without a game mode.
    if (createGameMode) {
        createGameMode();
    }
    RunMessageLoop(stats);

    // The exit saves first, then the objects, while the window and its context still exist.
    RunExitSaves();
    GameObject::DestroyAll();
    Window::Instance = nullptr;
    SetHost(nullptr);
    return 0;
}
