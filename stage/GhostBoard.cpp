/*
 * Answers the ball's questions about a board under a recorded tilt. Each query combines an actor's
 * local matrix with this board's world matrix, so the actor itself never moves. Tilt has to run
 * before a tick's queries, which read the pose it left.
 */
#include "stage/GhostBoard.h"

#include "stage/BoardPose.h"
#include "stage/Stage.h"
#include "world/Actor.h"
#include "world/CreateActor.h"
#include "world/StartPoint.h"

GhostBoard::GhostBoard(const Stage& stage) : stage(stage) {}

void GhostBoard::Tilt(const BoardTilt& tilt) {
    current = tilt;
    // Only the rotation comes from the recording; the position is the stage's own.
    world = BoardPose(tilt, stage.world.Translation());
    UpdateLocalFromWorld(true);
}

const std::vector<Actor*>* GhostBoard::ActorsInUse() const {
    return stage.ActorsInUse();
}

SphereContact GhostBoard::TestActor(Actor& actor, const Vector3& center, float radius) {
    return actor.ContactAt(Placed(actor.local), center, radius);
}

Vector3 GhostBoard::StartPosition() const {
    return Placed(GetStartPoint()->local).Translation();
}

Vector3 GhostBoard::Up() const {
    return Vec3Normalize(world.Row(1));
}

bool GhostBoard::AutoLevel() {
    return current.tiltX == 0 && current.tiltY == 0;
}

// As a child's world follows its parent (Transform::UpdateWorldFromLocal), to the last bit.
Matrix GhostBoard::Placed(const Matrix& childLocal) const {
    return world.IsIdentity() ? childLocal : childLocal * world;
}
