#pragma once
#include <functional>
#include <string>
#include <vector>

// An event other parts raise by name; its handlers run in the order they were added.
struct NamedEvent {
    std::string name;
    std::vector<std::function<void()>> handlers;

    // Appends a new event of that name with no handlers (names need not be unique).
    static NamedEvent* Create(std::string name);
    // The first event of that name, or null.
    static NamedEvent* Find(const std::string& name);

    void Raise() const;
};
