#pragma once
#include "base/Math.h"
#include "engine/BoundEvent.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "platform/ModelLoader.h"
#include "render/HLSLObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class Actor;
class Board;
class Mesh;
enum class GamePhase : uint8_t;

// The ball: the only moving body. It lives in the board's frame (its transform is a child of the
// stage's), so tilting the board carries it, while it integrates gravity, rolls and collides in world
// space itself, one step per tick. Velocities are displacements per tick.
class Pibo : public HLSLObject, public GameObject, public Transform {
public:
    static constexpr const char* kModelPath = "./resources/x/pibo_kari.x";
    static constexpr const char* kSurfaceTexturePath = "resources/textures/pibo-texture.png";
    static constexpr const char* kReflectionTexturePath = "resources/textures/house.png";

    // At (0, 5, 0) with no parent, drawn by the "PIBO" effect.
    Pibo();
    ~Pibo() override;

    // The ball's mesh and materials; false when the file cannot be read.
    bool LoadModel(const char* path);

    void SetEffectParameters(Effect* drawing) override;
    bool Draw(Effect* drawing) override;

    void EventBeginPlay() override {}
    // Gravity, damping, move, roll, the deepest contact, fall-out; frozen while paused.
    void EventTick(float seconds) override;
    void EventKeyDown(KeyEvent) override {}
    void EventKeyUp(KeyEvent) override {}
    void EventMouseButtonDown(MouseButtonEvent&) override {}
    void EventMouseButtonUp(MouseButtonEvent&) override {}

    // One unit above the start point, dropping gently.
    void Respawn();
    // Sends the ball off the board along its up axis, at `strength` world units per second for one
    // tick: the hop on reaching the goal, and the kick of the stage-cleared screen.
    void Kick(float strength);

    static constexpr float kGoalKick = 10.0f;

    float radius = 0.48f;
    Vector3 velocity;
    float damping = 0.99f;
    float restitution = 0.98f;
    std::vector<ModelMaterial> materials;
    uint32_t materialCount = 0;
    std::unique_ptr<Mesh> mesh;
    Board* board = nullptr; // what the ball rolls on; without one it falls through empty space

    static Pibo* Instance;
    // Raised when the ball touches the goal in play.
    static inline BoundEvent<> reachedGoal{"ReachedGoal"};

private:
    // Writes the changed world position (or rotation) through to local and the children.
    void CommitWorld();
    void Roll();
    void ResolveContacts(GamePhase phase);
    void ReachGoal(const Actor& goal);
    Vector3 BoardUp() const;
};
