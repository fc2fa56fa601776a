#pragma once

struct PlayState;
struct SaveData;

// The world's start-up step, in tick order: the texture registry (replacing any earlier one),
// gravity, the camera and the volume keys, the day-night sky with its bar, the stage (with the goal flag),
// the environment map, then the ball with its model, on the board. The camera follows the board and the ball;
// the ball rolls on the board; the stage shows the level that `play` and `saveData` name.
void BuildWorld(const PlayState& play, const SaveData& saveData);

// The ball back one unit above the start point, when there is a ball.
void RespawnBall();
