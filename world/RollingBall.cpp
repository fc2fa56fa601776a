#include "world/RollingBall.h"

#include "engine/PlayState.h"
#include "engine/TickClock.h"
#include "world/Actor.h"
#include "world/Board.h"
#include "world/CreateActor.h"
#include "world/Gravity.h"
#include "world/StartPoint.h"

#include <algorithm>

namespace {

constexpr float kGoalLift = 1.1f;

} // namespace

void RollingBall::Step(GamePhase phase) {
    const float pull = Gravity::Instance != nullptr ? Gravity::Instance->magnitude : 0.0f;
    // Once the goal is reached the ball falls towards the board, whichever way the board is turned.
    const Vector3 acceleration =
        phase == GamePhase::STAGE_CLEARED
            ? -pull * BoardUp()
            : (Gravity::Instance != nullptr ? Gravity::Instance->direction : Vector3{}) * pull;
    velocity = (velocity + acceleration) * damping;
    world.SetRow(3, world.Translation() + velocity);
    CommitWorld();
    if (phase != GamePhase::STAGE_CLEARED && (velocity.x != 0 || velocity.z != 0)) {
        Roll();
    }
    ResolveContacts(phase);
    // Fallen off: the board levels out first, one step per tick, then the ball comes back.
    if (local._42 < kFallOutHeight && (board == nullptr || board->AutoLevel())) {
        Respawn();
    }
}

void RollingBall::Respawn() {
    const Vector3 start = board != nullptr ? board->StartPosition() : GetStartPoint()->world.Translation();
    world.SetRow(3, {start.x, start.y + 1.0f, start.z});
    CommitWorld();
    velocity = {0, -0.1f, 0};
}

void RollingBall::Kick(float strength) {
    velocity = BoardUp() * kTickSeconds * strength;
}

void RollingBall::CommitWorld() {
    UpdateLocalFromWorld(true);
}

void RollingBall::Roll() {
    const Vector3 axis{velocity.z, 0, -velocity.x};
    const Quaternion turn = QuaternionRotationAxis(axis, Length(velocity) / radius);
    const Vector3 position = world.Translation();
    world.SetRow(3, {0, 0, 0});
    // About world axes, after the current orientation.
    world = world * MatrixRotationQuaternion(turn);
    world.SetRow(3, position);
    CommitWorld();
}

void RollingBall::ResolveContacts(GamePhase phase) {
    const std::vector<Actor*>* actors = board != nullptr ? board->ActorsInUse() : nullptr;
    if (actors == nullptr || actors->empty()) {
        return;
    }
    // Only the deepest contact counts; on equal depth the first actor keeps it.
    const Vector3 center = world.Translation();
    Actor* deepest = nullptr;
    SphereContact contact;
    for (Actor* actor : *actors) {
        const SphereContact c = board->TestActor(*actor, center, radius);
        if (c.depth > contact.depth) {
            deepest = actor;
            contact = c;
        }
    }
    if (deepest == nullptr) {
        return;
    }
    switch (deepest->GetActorType()) {
    case ActorType::CUBE:
    case ActorType::X_MODEL: {
        const Vector3& n = contact.normal;
        const float d = contact.depth;
        const float s = -Dot(velocity, n);
        velocity = n * s * (restitution + deepest->restitution) + velocity * (1.0f - deepest->friction);
        // Never pushed down: a touch from below only shoves the ball sideways.
        world.SetRow(3, center + Vector3{n.x * d, std::clamp(n.y, 0.0f, 1.0f) * d, n.z * d});
        CommitWorld();
        break;
    }
    case ActorType::GOAL_POINT:
        if (phase == GamePhase::PLAYING) {
            SitOnGoal(*deepest);
            ReachedGoal();
        }
        break;
    default:
        break;
    }
}

void RollingBall::SitOnGoal(const Actor& goal) {
    // Both locals are relative to the board.
    local.SetRow(3, goal.local.Translation());
    UpdateWorldFromLocal();
    local._42 += kGoalLift;
    UpdateWorldFromLocal();
}

Vector3 RollingBall::BoardUp() const {
    return board != nullptr ? board->Up() : Vector3{0, 1, 0};
}
