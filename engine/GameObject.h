#pragma once
#include <cstdint>
#include <functional>
#include <vector>

enum class ObjectType : int32_t {
    Camera = 0,
    Stage = 2,
    Ball = 3,
    Gui = 4,
    Canvas = 5,
    Gravity = 6,
    Game = 7,
    Other = 8,
};

struct KeyEvent {
    int32_t keyCode = 0;
    bool shift = false;
    bool ctrl = false;
};

struct MouseButtonEvent {
    int32_t button = 0; // 0 left, 1 right, 2 middle
    int32_t x = 0;      // relative to the game viewport
    int32_t y = 0;
    bool shift = false;
    bool ctrl = false;
};

struct GamepadAxes {
    float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
    float leftTrigger = 0, rightTrigger = 0;
};

// Root of every engine object. Constructing one registers it; the registry owns it.
class GameObject {
public:
    using Registry = std::vector<GameObject*>;

    GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    virtual ~GameObject() = default;

    // The hooks do nothing unless a kind of object needs them.
    virtual void EventBeginPlay() {}
    virtual void EventDraw() {}
    virtual void EventTick(float seconds) { (void)seconds; }
    virtual void EventKeyDown(KeyEvent event) { (void)event; }
    virtual void EventKeyUp(KeyEvent event) { (void)event; }
    virtual void EventMouseButtonDown(MouseButtonEvent& event) { (void)event; }
    virtual void EventMouseButtonUp(MouseButtonEvent& event) { (void)event; }
    virtual void EventMouseWheel(int32_t notches) { (void)notches; }
    virtual void EventGamepadAxes(GamepadAxes& axes) { (void)axes; }
    virtual void EventGamepadButtonDown(uint32_t button) { (void)button; }
    virtual void EventGamepadButtonUp(uint32_t button) { (void)button; }

    // Shown state of a widget; only widgets override it (input filter for objectType Gui).
    virtual bool IsShownForInput() const { return true; }

    // Removes the object from the registry and deletes it; unregistered objects are left alone.
    static void Destroy(GameObject* object);

    static Registry& GetRegistry();
    // Deletes every registered object in registry order (program exit, test teardown).
    static void DestroyAll();

    ObjectType objectType = ObjectType::Other;
    bool inputEnabled = false;
    bool hasBegunPlay = false;
};

bool IsValidObject(const GameObject* object);

// True when the input filter lets keyboard, mouse-button and gamepad events reach the object.
bool AcceptsInput(const GameObject* object);

// Walks the registry by index, re-reading its size after every call, skipping invalid entries.
template <typename Visit> void ForEachObject(Visit&& visit) {
    GameObject::Registry& registry = GameObject::GetRegistry();
    for (size_t i = 0; i < registry.size(); ++i) {
        GameObject* object = registry[i];
        if (IsValidObject(object)) {
            visit(object);
        }
    }
}

// Deferred work spread over frames.
using Task = std::function<void()>;
void AddTask(Task task);
// Runs up to the engine state's tasksPerFrame queued tasks, re-reading the bound after each one.
void DrainTasks();
std::vector<Task>& GetTaskQueue();
