#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

enum class WholeFileRead { Done, CannotOpen, TooLarge, CannotRead };

// Reads a whole regular file into `bytes`. A file larger than maxBytes is left unread, so that a
// damaged or foreign file of any size costs nothing.
WholeFileRead ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                            size_t maxBytes = std::numeric_limits<size_t>::max());

// Why a file was not read, for a debug line: "too large" or "could not be read".
const char* WholeFileReadProblem(WholeFileRead read);
