#pragma once
#include "platform/UserFolders.h"

#include <filesystem>
#include <optional>
#include <string>

// Where the game reads its data and where it writes its files.
struct GameFolders {
    std::filesystem::path data;  // holds resources/ and data/
    std::filesystem::path saves; // the save file and every other file the game writes
    bool savesPerUser = false;   // saves is the player's own folder, made at the first write
};

// The file `name` beside the save. Without a folder for the save there is none for it either:
// empty, and writes to it fail with a debug line.
std::string FileBesideSave(const std::string& savePath, const std::string& name);

// A folder holding the game's data: resources/ and data/contents.PIBO.
bool HoldsGameData(const std::filesystem::path& folder);

// The data is where --data says when it is given, else beside the executable (a portable tree),
// else in ../share/pibo from it (an installed game). Files are written into the data folder's data/
// when that is a portable tree's or --data's and can be written; an installed game, and one whose
// data folder is read-only, writes into the per-user folder instead. Nothing, and a reason, when no
// data is found.
std::optional<GameFolders> LocateGameFolders(const std::filesystem::path& executableFolder,
                                             const std::optional<std::filesystem::path>& dataOption,
                                             const EnvironmentLookup& environment, std::string& error);
