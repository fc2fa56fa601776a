#pragma once

struct SaveData;

// The world's start-up step, in tick order: the texture registry (replacing any earlier one),
// gravity, the camera, the day-night sky with its bar, the stage (with the goal flag), the
// environment map, then the ball with its model, on the board. The camera follows the board and the
// ball; the ball rolls on the board.
void BuildWorld(SaveData& saveData);

// The ball back one unit above the start point, when there is a ball.
void RespawnBall();
