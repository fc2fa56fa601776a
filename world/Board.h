#pragma once
#include "base/Math.h"
#include "world/SphereContact.h"

#include <vector>

class Actor;

// What the ball reads off the board it rolls on; the stage is one.
class Board {
public:
    // The actors the ball collides with; null when there are none to test.
    virtual const std::vector<Actor*>* ActorsInUse() const = 0;
    // The contact of a ball at `center` with `actor` where this board holds it.
    virtual SphereContact TestActor(Actor& actor, const Vector3& center, float radius) = 0;
    // Where the ball comes back: the start point on this board.
    virtual Vector3 StartPosition() const = 0;
    // The board's up axis, normalised.
    virtual Vector3 Up() const = 0;
    // One step of both tilt inputs towards level; true when both were level already.
    virtual bool AutoLevel() = 0;

protected:
    ~Board() = default;
};
