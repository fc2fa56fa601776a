#pragma once
#include "storage/ActorSaveData.h"

#include <string>
#include <vector>

// Prints level records as a level source that compiles back to the same bytes. Placements come out
// as at / turn / scale where those rebuild the matrix exactly, otherwise as the raw matrix. `notes`
// gets one line for each record that the compiler would refuse (unknown type, 32-byte name).
std::string FormatLevelSource(const std::vector<ActorSaveData>& records, std::vector<std::string>& notes);
