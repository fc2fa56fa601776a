#pragma once
#include "engine/FrameTiming.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Window.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Everything the program changes while it runs and that no single object owns, in one place, so that
// one reset returns the program to its first state (test teardown). The layers above keep what
// outlives their objects here too: one value of each type, made on first use, e.g. the glyph cache.
struct EngineState {
    GameObject::Registry objects;
    std::vector<Task> tasks;
    uint32_t tasksPerFrame = 1;
    InputState input;
    // Cleared by screens during fades and animations: no keyboard, mouse-button or pad input is polled.
    bool inputAllowed = false;
    std::vector<std::function<void()>> exitSaves;
    SceneRenderer sceneRenderer = nullptr;
    std::function<void(bool)> focusListener;
    std::function<void(int32_t)> keyPressListener;
    FrameTiming frameTiming;
    int drawTimerDepth = 0;
    std::string frameSummary;

    template <typename T> T& Held() {
        static const size_t slot = NextHeldSlot();
        if (held.size() <= slot) {
            held.resize(slot + 1);
        }
        if (!held[slot]) {
            held[slot] = std::make_shared<T>();
        }
        return *static_cast<T*>(held[slot].get());
    }

private:
    // Numbers each held type once for the run; the number is not state, only where the value sits.
    static size_t NextHeldSlot();

    std::vector<std::shared_ptr<void>> held;
};

EngineState& Engine();

// Deletes every object, then forgets everything else: input, tasks, listeners, exit saves and what
// the layers above hold (test teardown; the program never resets).
void ResetEngineState();
