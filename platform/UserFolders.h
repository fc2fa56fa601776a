#pragma once
#include <filesystem>
#include <functional>
#include <optional>

// The folders of the player's home the game uses, found from the environment the way the desktop's
// own tools find them. Values from the environment only choose a folder; file names are always ours.

// One environment variable, null when unset; tests pass their own.
using EnvironmentLookup = std::function<const char*(const char* name)>;
const char* ProcessEnvironment(const char* name);

// $XDG_DATA_HOME/pibo, else $HOME/.local/share/pibo (on Windows %APPDATA%\PIBO, else the roaming
// application data folder's PIBO). Nothing when none gives an absolute folder.
std::optional<std::filesystem::path> UserDataFolder(const EnvironmentLookup& environment);

// The pictures folder named by XDG_PICTURES_DIR in user-dirs.dirs ($XDG_CONFIG_HOME, else
// $HOME/.config), else $HOME/Pictures (on Windows the Pictures known folder). Nothing without an
// absolute HOME.
std::optional<std::filesystem::path> PicturesFolder(const EnvironmentLookup& environment);

// How the help text names the per-user folder and the screenshots' folder.
const char* UserDataFolderText();
const char* ScreenshotFolderText();

// Whether the game may write into the folder: this process can, and the folder's modes allow some
// writer. Root passes every access check, so a folder made read-only with chmod counts as read-only
// for root too. On Windows, whether a file can be made in it.
bool IsWritableFolder(const std::filesystem::path& folder);
