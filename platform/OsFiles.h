#pragma once
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

// What writing a file safely needs from the operating system; posix/ and windows/ each hold one
// implementation. On failure the result is false and `error` says why.

// Writes `bytes` into `file` (made or emptied) and flushes them to the disk before returning.
bool WriteFlushedFile(const std::filesystem::path& file, std::span<const std::byte> bytes,
                      std::string& error);

// Puts `from` in the place of `to` in one step, replacing it, and makes the move itself durable.
bool MoveFileOver(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
