#include "game/NamedEvent.h"

#include <list>

namespace {
// A list: records keep their address while others are appended.
std::list<NamedEvent> events;
} // namespace

NamedEvent* NamedEvent::Create(std::string name) {
    events.push_back({std::move(name), {}});
    return &events.back();
}

NamedEvent* NamedEvent::Find(const std::string& name) {
    for (NamedEvent& event : events) {
        if (event.name == name) {
            return &event;
        }
    }
    return nullptr;
}

void NamedEvent::Clear() {
    events.clear();
}

void NamedEvent::Raise() const {
    // A copy: a handler may add to the list.
    const std::vector<std::function<void()>> running = handlers;
    for (const std::function<void()>& handler : running) {
        handler();
    }
}
