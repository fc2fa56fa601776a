#pragma once
#include "base/Math.h"
#include "engine/BoundEvent.h"
#include "engine/GameObject.h"
#include "platform/ModelLoader.h"
#include "render/HLSLObject.h"
#include "world/RollingBall.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh;

// The player's ball, rolling on the stage one step per tick outside the frozen phases; the ghost is
// the only other one.
class Pibo : public HLSLObject, public GameObject, public RollingBall {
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
    // The ball's look placed by `placed` and multiplied by `tint`: the ghost borrows it.
    void SetParametersAt(Effect* drawing, const Matrix& placed, const Vector4& tint);
    void DrawAt(const Matrix& placed);

    // Gravity, damping, move, roll, the deepest contact, fall-out; frozen while paused.
    void EventTick(float seconds) override;

    // The hop on reaching the goal, and the kick of the stage-cleared screen.
    static constexpr float kGoalKick = 10.0f;

    std::vector<ModelMaterial> materials;
    uint32_t materialCount = 0;
    std::unique_ptr<Mesh> mesh;

    static Pibo* Instance;
    // Raised when the ball touches the goal in play.
    static inline BoundEvent<> reachedGoal{"ReachedGoal"};
    // Raised as each tick of play begins, before the ball moves: what the board applied in this tick
    // is what the ball rolls on.
    static inline BoundEvent<> playTick{"PlayTick"};

private:
    void ReachedGoal() override;
};
