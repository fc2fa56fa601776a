#pragma once
#include <filesystem>
#include <string>

// The folder that holds the running executable; empty and a reason on failure.
std::filesystem::path ExecutableFolder(std::string& error);

// Makes `folder` the working directory, so "resources/..." and "data/..." resolve in it wherever the
// game was started from. False and a reason on failure.
bool EnterFolder(const std::filesystem::path& folder, std::string& error);
