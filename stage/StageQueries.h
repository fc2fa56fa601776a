#pragma once
#include "base/Math.h"

#include <cstdint>
#include <vector>

class Actor;

// What the game mode and the scene pass read off the board.

// The actors of the stage's level in use; null without a stage, or for a level it has no slot for.
const std::vector<Actor*>* ActorsOfLevelInUse();

// The board's up axis (second row of its world matrix), normalised; straight up without a stage.
Vector3 BoardUp();
