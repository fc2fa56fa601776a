/*
 * Works out where user data and pictures belong from environment variables and the desktop's
 * user-dirs.dirs file, and tests whether a folder can be written to. The variables come through a
 * lookup passed in by the caller. UserDataFolder and PicturesFolder only compute paths and create
 * nothing; they return nothing when no absolute base folder is known.
 */
#include "platform/UserFolders.h"

#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Unset, empty and relative values are ignored, as the desktop's base folder rules say.
std::optional<std::filesystem::path> AbsoluteFolder(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    // The first character also settles the empty string, whose first character is the terminator.
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

// The value of `key` in a user-dirs.dirs file: the last line `KEY="value"` with shell backslash
// escapes, where the value is "$HOME" optionally followed by "/..." or an absolute path. Other forms
// are skipped, as xdg-user-dir skips them.
std::optional<std::filesystem::path> ReadUserDir(const std::filesystem::path& file, std::string_view key,
                                                 const std::filesystem::path& home) {
    std::ifstream text(file);
    std::optional<std::filesystem::path> found;
    std::string line;
    while (std::getline(text, line)) {
        std::string_view rest = line;
        // A blank line gives npos, so the minimum removes the whole line and no more.
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        if (!rest.starts_with(key) || !rest.substr(key.size()).starts_with("=\"")) {
            continue;
        }
        // Skips the key, the equals sign and the opening quote.
        rest.remove_prefix(key.size() + 2);
        std::string value;
        bool closed = false;
        for (size_t i = 0; i < rest.size() && !closed; ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size()) {
                // The character after a backslash is taken literally, so an escaped quote does not
                // end the value.
                value += rest[++i];
            } else if (rest[i] == '"') {
                closed = true;
            } else {
                value += rest[i];
            }
        }
        if (!closed) {
            continue;
        }
        if (value == "$HOME" || value.starts_with("$HOME/")) {
            // For "$HOME/Pics" the rest is "/Pics". It is made relative because joining an
            // absolute path would replace home.
            found = home / std::filesystem::path(value.substr(5)).relative_path();
        } else if (value.starts_with('/')) {
            found = std::filesystem::path(value);
        }
        // Drops a trailing slash: a plain "$HOME" joins an empty path to home, which leaves one.
        if (found && !found->has_filename()) {
            found = found->parent_path();
        }
    }
    return found;
}

} // namespace

std::optional<std::filesystem::path> UserDataFolder(const EnvironmentLookup& environment) {
    if (auto dataHome = AbsoluteFolder(environment, "XDG_DATA_HOME")) {
        return *dataHome / "pibo";
    }
    if (auto home = AbsoluteFolder(environment, "HOME")) {
        return *home / ".local/share/pibo";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> PicturesFolder(const EnvironmentLookup& environment) {
    // Needed even when XDG_CONFIG_HOME is set, since entries in the file may refer to $HOME.
    const auto home = AbsoluteFolder(environment, "HOME");
    if (!home) {
        return std::nullopt;
    }
    const std::filesystem::path config =
        AbsoluteFolder(environment, "XDG_CONFIG_HOME").value_or(*home / ".config");
    if (auto pictures = ReadUserDir(config / "user-dirs.dirs", "XDG_PICTURES_DIR", *home)) {
        return pictures->lexically_normal();
    }
    return *home / "Pictures";
}

const char* UserDataFolderText() {
    return "$XDG_DATA_HOME/pibo (~/.local/share/pibo)";
}

const char* ScreenshotFolderText() {
    return "the pictures\nfolder's pibo/";
}

bool IsWritableFolder(const std::filesystem::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return false;
    }
    // access grants root write permission whatever the mode, so the mode bits are checked too: a
    // 0555 folder counts as not writable even for root. access in turn catches a read-only file
    // system and other users' folders.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(folder.c_str(), W_OK) == 0;
}
