#include "engine/Window.h"

#include "engine/FrameTiming.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "platform/Host.h"

Window* Window::Instance = nullptr;
bool inputAllowed = false;

bool Window::Frame() {
    const int64_t frameStart = SteadyNanoseconds();
    Host& host = GetHost();
    host.Clear(clearColor, 1.0f, 0);
    if (!host.BeginScene()) {
        host.Present();
        return false;
    }

    ForEachObject([](GameObject* object) {
        if (object->hasBegunPlay) {
            object->EventDraw();
        }
    });

    if (hasFocus && inputAllowed) {
        PollKeyboardAndMouse();
        PollGamepad();
    } else {
        ForgetLatchedPresses();
    }

    previousFrameTime = currentFrameTime;
    currentFrameTime = host.NowNanoseconds();
    const float seconds = static_cast<float>(currentFrameTime - previousFrameTime) * 9.9999997e-10f;

    ForEachObject([this, seconds](GameObject* object) {
        if (!object->hasBegunPlay) {
            // Marked first: an object may destroy itself in its own EventBeginPlay.
            object->hasBegunPlay = true;
            object->EventBeginPlay();
        } else {
            lastDeltaSeconds = seconds;
            object->EventTick(seconds);
        }
    });

    host.EndScene();
    FrameTiming& timing = CurrentFrameTiming();
    const int64_t presentStart = SteadyNanoseconds();
    timing.frameNanoseconds += presentStart - frameStart;
    host.Present();
    timing.presentNanoseconds += SteadyNanoseconds() - presentStart;
    return true;
}
