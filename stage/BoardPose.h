#pragma once
#include "base/Math.h"
#include "storage/Records.h"

// The board's world matrix for a tilt, at `position`: the forward tilt about x, then the sideways roll
// about the board's own length, then the yaw about its up axis. It depends on nothing else (not on
// the pose before, whose rounding would creep in), so a recorded tilt puts a second board exactly
// where the stage was.
Matrix BoardPose(const BoardTilt& tilt, const Vector3& position);
