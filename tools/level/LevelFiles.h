#pragma once
#include <string>
#include <vector>

// Compiles a level source into a level file, checking its ids against the compiled catalogue at
// `cataloguePath`. On any refusal `errors` says where and why, and nothing is written.
bool CompileLevelFile(const std::string& sourcePath, const std::string& cataloguePath,
                      const std::string& outputPath, std::vector<std::string>& errors);

// Prints any level file as a level source; `notes` says what would not survive a round trip.
bool DecompileLevelFile(const std::string& levelPath, std::string& source, std::vector<std::string>& notes);
