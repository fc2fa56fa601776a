#pragma once
#include "engine/Transform.h"
#include "storage/Records.h"
#include "world/Board.h"

class Stage;

// A second board for the ghost: the stage's actors held where a recorded tilt puts them, tested there
// without moving them, so the player's board and everything on it stay as the player tilts them.
class GhostBoard : public Transform, public Board {
public:
    explicit GhostBoard(const Stage& stage);

    // Turns this board (and the ghost on it) to `tilt`, as the stage turned itself in that tick.
    void Tilt(const BoardTilt& tilt);

    const std::vector<Actor*>* ActorsInUse() const override;
    // Only the actor's geometry: a trigger the ghost passes through notes nothing.
    SphereContact TestActor(Actor& actor, const Vector3& center, float radius) override;
    Vector3 StartPosition() const override;
    Vector3 Up() const override;
    // Levels nothing (the recorded tilts already level out after a fall): whether this tick's tilt
    // is level, as the stage answered in the recorded tick.
    bool AutoLevel() override;

private:
    // Where a child of the stage with this local matrix stands on this board.
    Matrix Placed(const Matrix& childLocal) const;

    const Stage& stage;
    BoardTilt current;
};
