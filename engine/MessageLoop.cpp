/*
 * Runs the main loop and reacts to host events. The loop takes events until none is pending,
 * sleeps until the next scheduled start, then runs one frame; each event is passed on to the
 * window record, the input code, the objects or a listener. The loop acts on quit itself, so the
 * event handler has nothing to do for it.
 */
#include "engine/MessageLoop.h"

#include "engine/EngineState.h"
#include "engine/FrameStats.h"
#include "engine/GameObject.h"
#include "engine/GameViewport.h"
#include "engine/Input.h"
#include "engine/Window.h"
#include "platform/Host.h"

namespace {

void SetFocus(bool hasFocus) {
    // Set before the listener is called, so a listener that reads the window record finds the new
    // state.
    Window::Instance->hasFocus = hasFocus;
    // Calling an empty std::function throws, so having no listener must be tested for.
    if (const auto& listener = Engine().focusListener) {
        listener(hasFocus);
    }
}

} // namespace

int32_t WheelNotches(int32_t delta) {
    // A delta of 240 gives 2, -180 gives -1 and 100 gives 0; no remainder is carried to the next
    // event.
    return delta / 120;
}

void SetFocusListener(std::function<void(bool hasFocus)> listener) {
    Engine().focusListener = std::move(listener);
}

void SetKeyPressListener(std::function<void(int32_t virtualKey)> listener) {
    Engine().keyPressListener = std::move(listener);
}

void HandleHostEvent(const HostEvent& event) {
    switch (event.type) {
    case HostEventType::FocusGained:
        SetFocus(true);
        break;
    case HostEventType::FocusLost:
        SetFocus(false);
        break;
    case HostEventType::MouseWheel: {
        const int32_t notches = WheelNotches(event.value);
        UseInputDevice(InputDevice::Mouse);
        // Goes round the AcceptsInput filter, so objects with input disabled get the wheel too.
        ForEachObject([notches](GameObject* object) { object->EventMouseWheel(notches); });
        break;
    }
    case HostEventType::KeyPressed:
        NoteKeyPressed(event.value);
        if (const auto& listener = Engine().keyPressListener) {
            listener(event.value);
        }
        break;
    case HostEventType::Resized: {
        Window& window = *Window::Instance;
        const ClientSize client = GetHost().GetClientSize();
        window.width = client.width;
        window.height = client.height;
        SetUpGameViewport(window, GetHost());
        break;
    }
    case HostEventType::Quit:
        break;
    }
}

void RunMessageLoop(FrameStats* stats) {
    Host& host = GetHost();
    // Due at once, so the first pass starts as soon as the pending events are taken.
    int64_t nextFrameStart = host.NowNanoseconds();
    for (;;) {
        HostEvent event;
        if (host.PollEvent(event)) {
            if (event.type == HostEventType::Quit) {
                return;
            }
            HandleHostEvent(event);
            continue;
        }
        const int64_t now = host.NowNanoseconds();
        if (now < nextFrameStart) {
            // Events that arrive while waiting are still taken before the pass.
            host.SleepUntil(nextFrameStart);
            continue;
        }
        // Passes keep a fixed schedule, so waking a little late does not change how many ticks run; a
        // pass that starts later than the slack restarts the schedule rather than hurrying the next.
        const bool onSchedule = now - nextFrameStart <= kFrameScheduleSlackNanoseconds;
        // A pass due at 100 ms that starts at 105 ms is within the slack, so the next is due at
        // about 116.7 ms; starting at 120 ms it is not, and the next is due at about 136.7 ms.
        nextFrameStart = (onSchedule ? nextFrameStart : now) + kFramePeriodNanoseconds;
        if (stats != nullptr) {
            stats->FrameStarted(now);
        }
        Window::Instance->Frame();
    }
}
