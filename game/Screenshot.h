#pragma once
#include "platform/UserFolders.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

// "pibo-YYYYMMDD-HHMMSS.png" for a local time.
std::string ScreenshotFileName(const std::tm& localTime);

// The pibo/ folder inside the pictures folder; nothing without a home folder.
std::optional<std::filesystem::path> ScreenshotFolder(const EnvironmentLookup& environment);

// The file for a screenshot taken at that time in the folder: its time-stamped name, or, when that is
// taken already (two in one second), the name with "-2", "-3", ... before the extension.
std::filesystem::path UnusedScreenshotPath(const std::filesystem::path& folder, const std::tm& localTime);

// Saves the next drawn frame as a PNG in the screenshot folder (made when missing) and plays the select
// sound. A failure only writes a debug line: the game goes on.
void TakeScreenshot(const EnvironmentLookup& environment = ProcessEnvironment);
