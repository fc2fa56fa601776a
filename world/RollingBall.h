#pragma once
#include "base/Math.h"
#include "engine/Transform.h"

#include <cstdint>

class Actor;
class Board;
enum class GamePhase : uint8_t;

// A ball's motion, one tick at a time: gravity, damping, the move and the roll, the deepest contact
// with the board's actors and the fall-out. The player's ball and the ghost share it, so the same
// board gives both the same roll bit for bit. It lives in the board's frame (a child of its
// transform), so tilting the board carries it, while it moves and collides in world space itself.
// Velocities are displacements per tick.
class RollingBall : public Transform {
public:
    // One tick in `phase` (not a frozen one).
    void Step(GamePhase phase);
    // One unit above the start point, dropping gently.
    void Respawn();
    // Sends the ball off the board along its up axis, at `strength` world units per second for one
    // tick.
    void Kick(float strength);

    // Below this height on its board the ball has fallen off.
    static constexpr float kFallOutHeight = -10.0f;

    float radius = 0.48f;
    Vector3 velocity;
    float damping = 0.99f;
    float restitution = 0.98f;
    Board* board = nullptr; // what the ball rolls on; without one it falls through empty space

protected:
    ~RollingBall() override = default;
    // The goal was touched in play and the ball now sits on it.
    virtual void ReachedGoal() = 0;
    Vector3 BoardUp() const;

private:
    // Writes the changed world position (or rotation) through to local and the children.
    void CommitWorld();
    void Roll();
    void ResolveContacts(GamePhase phase);
    void SitOnGoal(const Actor& goal);
};
