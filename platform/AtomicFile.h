#pragma once
#include <cstddef>
#include <span>
#include <string>

// Replaces the file at `path` with `bytes` so that a crash, a full disk or a power cut never leaves it
// half-written: the bytes go to a temporary file in the same folder, which is flushed to the disk and
// then renamed over the old file. On any failure the old file stays as it was and the result is false.
bool ReplaceFileContents(const std::string& path, std::span<const std::byte> bytes);

// The per-user folder the game writes into is made at the first write into it, not at start: a file
// written directly inside `folder` creates the folder (and its parents) first. Other folders must exist.
void CreateFolderOnFirstWrite(const std::string& folder);
