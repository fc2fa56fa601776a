/*
 * Checks how the object registry and the task queue behave when they change in the middle of a
 * pass. Constructing a Probe is enough to register it; it then writes its name on a tick and
 * "~name" on destruction into one shared list, whose exact order the tests compare. That list is
 * emptied before each test, and objects still registered are destroyed after it.
 */
#include "engine/EngineState.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

// Records ticks; can remove itself or spawn an object when ticked.
class Probe : public GameObject {
public:
    explicit Probe(std::string name) : name(std::move(name)) {}
    ~Probe() override { calls.push_back("~" + name); }
    void EventTick(float) override {
        calls.push_back(name);
        if (selfDestroy) {
            GameObject::Destroy(this);
            // The object is already deleted here, so going on to read spawn would touch freed
            // memory.
            return;
        }
        if (spawn) {
            spawn = false;
            new Probe(name + "+");
        }
    }

    std::string name;
    bool selfDestroy = false;
    bool spawn = false;
};

class RegistryTest : public ::testing::Test {
protected:
    // Also drops the "~" entries that the previous test's TearDown added.
    void SetUp() override { calls.clear(); }
    void TearDown() override { GameObject::DestroyAll(); }
    static void TickAll() {
        ForEachObject([](GameObject* object) { object->EventTick(0.0f); });
    }
};

TEST_F(RegistryTest, WalkVisitsObjectsAppendedDuringTheWalk) {
    auto* a = new Probe("a");
    new Probe("b");
    a->spawn = true;
    TickAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a+"}));
}

// Once a leaves slot 0, b moves into it while the walk goes on to slot 1, which now holds c. The
// next walk starts at 0 again and reaches b.
TEST_F(RegistryTest, SelfRemovalSkipsTheNextObjectUntilNextWalk) {
    auto* a = new Probe("a");
    new Probe("b");
    new Probe("c");
    a->selfDestroy = true;
    TickAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "~a", "c"}));
    calls.clear();
    TickAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
}

TEST_F(RegistryTest, DestroyCompactsAndShrinksAndIgnoresStrangers) {
    auto* a = new Probe("a");
    auto* b = new Probe("b");
    GameObject::Destroy(a);
    EXPECT_EQ(GameObject::GetRegistry(), (GameObject::Registry{b}));
    EXPECT_EQ(GameObject::GetRegistry().capacity(), 1u);
    GameObject::Destroy(a); // no longer registered: nothing happens
    GameObject::Destroy(b);
    EXPECT_EQ(GameObject::GetRegistry().capacity(), 0u);
    EXPECT_EQ(calls, (std::vector<std::string>{"~a", "~b"}));
}

TEST_F(RegistryTest, InvalidPointerPatternsAreSkipped) {
    auto& registry = GameObject::GetRegistry();
    for (uintptr_t pattern :
         {uintptr_t{0x20}, uintptr_t{0xCCCCCCCCCCCCCCCCull}, uintptr_t{0xCDCDCDCDCDCDCDCDull},
          uintptr_t{0xDDDDDDDDDDDDDDDDull}, uintptr_t{0xFFFFFFFFFFFFFFFFull}, uintptr_t{0}}) {
        EXPECT_FALSE(IsValidObject(reinterpret_cast<GameObject*>(pattern)));
    }
    new Probe("a");
    registry.push_back(nullptr);
    new Probe("b");
    TickAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // The reference is to the live registry, so the null has to go before TearDown destroys the
    // rest.
    std::erase(registry, nullptr);
}

TEST_F(RegistryTest, TasksRunOnePerFrameUnlessATaskRaisesTheBound) {
    std::vector<int> ran;
    AddTask([&] { ran.push_back(1); });
    // The second drain begins with room for one task, but this one raises the bound while it runs,
    // so 3 and the newly queued 4 follow in the same call.
    AddTask([&] {
        ran.push_back(2);
        Engine().tasksPerFrame = 10;
        AddTask([&] { ran.push_back(4); });
    });
    AddTask([&] { ran.push_back(3); });
    DrainTasks();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    DrainTasks();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(GetTaskQueue().empty());
}

} // namespace
