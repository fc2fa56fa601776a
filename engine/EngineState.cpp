#include "engine/EngineState.h"

#include <utility>

EngineState& Engine() {
    static EngineState state;
    return state;
}

size_t EngineState::NextHeldSlot() {
    static size_t next = 0;
    return next++;
}

void ResetEngineState() {
    GameObject::DestroyAll();
    // The old state goes last: what it holds may reach for the state while it is released.
    EngineState old = std::exchange(Engine(), EngineState{});
}
