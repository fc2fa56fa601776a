#include "game/NamedEvent.h"

#include "engine/EngineState.h"

#include <list>

namespace {
// A list: records keep their address while others are appended.
struct HeldNamedEvents {
    std::list<NamedEvent> events;
};

std::list<NamedEvent>& Events() {
    return Engine().Held<HeldNamedEvents>().events;
}
} // namespace

NamedEvent* NamedEvent::Create(std::string name) {
    Events().push_back({std::move(name), {}});
    return &Events().back();
}

NamedEvent* NamedEvent::Find(const std::string& name) {
    for (NamedEvent& event : Events()) {
        if (event.name == name) {
            return &event;
        }
    }
    return nullptr;
}

void NamedEvent::Raise() const {
    // A copy: a handler may add to the list.
    const std::vector<std::function<void()>> running = handlers;
    for (const std::function<void()>& handler : running) {
        handler();
    }
}
