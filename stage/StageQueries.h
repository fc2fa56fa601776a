#pragma once
#include "base/Math.h"

#include <cstdint>
#include <vector>

class Actor;

// What the game mode and the scene pass read off the board.

// The level whose actors are live: the saved stage, or on the title screen the level it shows.
uint32_t LevelInUse();
// The actors of that level; null without a play state, a save record or a stage, or for a level the
// stage has no slot for.
const std::vector<Actor*>* ActorsOfLevelInUse();

// The board's up axis (second row of its world matrix), normalised; straight up without a stage.
Vector3 BoardUp();
