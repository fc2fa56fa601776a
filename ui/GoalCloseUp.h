#pragma once
#include "base/Math.h"

// Where the camera ends its close-up of the goal flag after a clear.
struct GoalCloseUpPose {
    Vector3 eye;
    Vector3 target;
    Vector3 up;
};

// Ten units out along the flag's up axis, less its side and forward axes, looking at the flag, with
// the board's up direction. boardWorld and flagWorld are world matrices (rows: x, y, z axes, position).
GoalCloseUpPose ComputeGoalCloseUpPose(const Matrix& boardWorld, const Matrix& flagWorld);

// Starts the camera's close-up of the goal flag from where it is now; a close-up still pending is
// kept. Needs the camera, the stage and the goal flag; without them nothing happens.
void StartGoalCloseUp();
