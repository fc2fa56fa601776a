/*
 * Keeps the list of registered objects and the queue of deferred tasks, both held in the engine
 * state. Constructing an object appends it to the list; Destroy removes one, while DestroyAll
 * empties the list and drops the tasks still waiting. Tasks run from the front of their queue, in
 * the order they were added.
 */
#include "engine/GameObject.h"

#include "engine/EngineState.h"

#include <algorithm>

GameObject::GameObject() {
    GetRegistry().push_back(this);
}

GameObject::Registry& GameObject::GetRegistry() {
    return Engine().objects;
}

bool IsValidObject(const GameObject* object) {
    // Judges the address by its value alone and never reads through it.
    const auto value = reinterpret_cast<uintptr_t>(object);
    return object != nullptr && value != 0x20 && value != static_cast<uintptr_t>(0xCCCCCCCCCCCCCCCCull) &&
           value != static_cast<uintptr_t>(0xCDCDCDCDCDCDCDCDull) &&
           value != static_cast<uintptr_t>(0xDDDDDDDDDDDDDDDDull) &&
           value != static_cast<uintptr_t>(0xFFFFFFFFFFFFFFFFull);
}

bool AcceptsInput(const GameObject* object) {
    return object->inputEnabled && (object->objectType != ObjectType::Gui || object->IsShownForInput());
}

void GameObject::Destroy(GameObject* object) {
    Registry& registry = GetRegistry();
    auto found = std::find_if(registry.begin(), registry.end(), [object](GameObject* entry) {
        return IsValidObject(entry) && entry == object;
    });
    if (found == registry.end()) {
        return;
    }
    *found = nullptr;
    // The slot is already null, so a walk of the registry from inside the destructor skips this
    // object.
    delete object;
    // Searches for null afresh instead of using the iterator, which may be stale if the destructor
    // changed the registry.
    std::erase(registry, nullptr);
    registry.shrink_to_fit();
}

void GameObject::DestroyAll() {
    Registry& registry = GetRegistry();
    // Take the list first: a destructor that destroys another object then finds nothing to remove.
    while (!registry.empty()) {
        // An object registered by a destructor lands in the emptied registry and is deleted on the
        // next round.
        Registry doomed;
        doomed.swap(registry);
        for (GameObject* object : doomed) {
            if (IsValidObject(object)) {
                delete object;
            }
        }
    }
    registry.shrink_to_fit();
    GetTaskQueue().clear();
    Engine().tasksPerFrame = 1;
}

std::vector<Task>& GetTaskQueue() {
    return Engine().tasks;
}

void AddTask(Task task) {
    GetTaskQueue().push_back(std::move(task));
}

void DrainTasks() {
    std::vector<Task>& queue = GetTaskQueue();
    for (uint32_t ran = 0; ran < Engine().tasksPerFrame; ++ran) {
        if (queue.empty()) {
            return;
        }
        // Moved out of the queue before it runs, because the task may add others and make the
        // vector reallocate.
        Task task = std::move(queue.front());
        queue.erase(queue.begin());
        task();
    }
}
