/*
 * Runs one pass of the main loop: the tick clock turns measured time into zero or more fixed
 * ticks, then the frame is drawn once whatever their number. Objects are visited in both halves,
 * and hasBegunPlay links them: the first tick an object sees sets it, and only then is it drawn.
 */
#include "engine/Window.h"

#include "engine/EngineState.h"
#include "engine/FrameTiming.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "platform/Host.h"

Window* Window::Instance = nullptr;

void SetSceneRenderer(SceneRenderer renderer) {
    Engine().sceneRenderer = renderer;
}

bool Window::Frame() {
    const int64_t passStart = SteadyNanoseconds();
    Host& host = GetHost();
    const int32_t ticks = tickClock.TicksDue(host.NowNanoseconds());
    // A pass without a tick due leaves the input to the next one that has.
    if (ticks > 0) {
        PollInput();
    }
    for (int32_t tick = 0; tick < ticks; ++tick) {
        if (beforeTick) {
            beforeTick();
        }
        RunTick();
    }

    host.Clear(clearColor, 1.0f, 0);
    // Leaves before the timing below, so a pass that cannot draw adds nothing to it.
    if (!host.BeginScene()) {
        host.Present();
        return false;
    }
    ForEachObject([](GameObject* object) {
        if (object->hasBegunPlay) {
            object->EventDraw();
        }
    });
    if (const SceneRenderer renderer = Engine().sceneRenderer; renderer != nullptr) {
        renderer();
    }
    host.EndScene();

    FrameTiming& timing = CurrentFrameTiming();
    // Presenting can wait for the display, so its time is kept apart from the pass's own work.
    const int64_t presentStart = SteadyNanoseconds();
    timing.frameNanoseconds += presentStart - passStart;
    host.Present();
    timing.presentNanoseconds += SteadyNanoseconds() - presentStart;
    return true;
}

void Window::PollInput() {
    TakeCursorPosition();
    if (hasFocus && Engine().inputAllowed) {
        PollKeyboardAndMouse();
        PollGamepad();
    } else {
        ForgetLatchedPresses();
    }
}

void Window::RunTick() {
    // Counted before the objects run, so the first tick is number 1 to them.
    ++ticksRun;
    ForEachObject([this](GameObject* object) {
        if (!object->hasBegunPlay) {
            // Marked first: an object may destroy itself in its own EventBeginPlay.
            object->hasBegunPlay = true;
            object->EventBeginPlay();
        } else {
            lastDeltaSeconds = kTickSeconds;
            object->EventTick(kTickSeconds);
        }
    });
}
