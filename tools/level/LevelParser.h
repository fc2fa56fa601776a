#pragma once
#include "storage/ActorSaveData.h"

#include <string>
#include <string_view>
#include <vector>

class ContentCatalog;

struct ParsedLevel {
    std::vector<ActorSaveData> records;
    std::vector<std::string> errors; // "file:line: reason"; the records are unusable when there are any
};

// Reads a level source: one actor per line,
//     name  TYPE  [at x y z]  [turn yaw pitch roll]  [scale x y z]
//     name  TYPE  matrix m11 m12 ... m44
// with '#' starting a comment. A name is a catalogue id, "-" for none, or a quoted byte string with
// \" \\ \xHH escapes. Boxes and models must name an id of `catalog`; a level has exactly one
// START_POINT and one GOAL_POINT.
ParsedLevel ParseLevelSource(std::string_view text, std::string_view fileName, const ContentCatalog& catalog);
