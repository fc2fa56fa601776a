/*
 * Decides where the game reads its data and where it writes. LocateGameFolders tries the
 * candidates in order and takes the first that HoldsGameData accepts; Folders then picks the place
 * for saves. Failure comes back as an empty optional with the reason in `error`.
 */
#include "game/GameFolders.h"

#include "base/Utf8Path.h"
#include "storage/SaveData.h"

namespace {

// Without "." and ".." steps or a trailing separator.
std::filesystem::path Normal(const std::filesystem::path& folder) {
    // Works on the text alone, without touching the disk: "/usr/bin/../share/pibo" becomes
    // "/usr/share/pibo". A trailing separator leaves an empty file name, and the parent path then
    // drops it.
    const std::filesystem::path normal = folder.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

GameFolders Folders(const std::filesystem::path& data, bool writable, const EnvironmentLookup& environment) {
    GameFolders folders;
    folders.data = data;
    const std::filesystem::path besideData = Normal(data / dataFolder);
    // With `writable` false the folder is not even probed, so an installed game saves per user
    // whatever its permissions.
    if (writable && IsWritableFolder(besideData)) {
        folders.saves = besideData;
        return folders;
    }
    // Without a home folder nothing can be kept; writes into the empty path fail with a debug line.
    const auto perUser = UserDataFolder(environment);
    folders.saves = perUser.value_or(std::filesystem::path());
    folders.savesPerUser = perUser.has_value();
    return folders;
}

} // namespace

bool HoldsGameData(const std::filesystem::path& folder) {
    // With an error code the checks answer false for a missing or unreadable folder instead of
    // throwing.
    std::error_code ignored;
    return std::filesystem::is_directory(folder / "resources", ignored) &&
           std::filesystem::is_regular_file(folder / dataFolder / "contents.PIBO", ignored);
}

std::optional<GameFolders> LocateGameFolders(const std::filesystem::path& executableFolder,
                                             const std::optional<std::filesystem::path>& dataOption,
                                             const EnvironmentLookup& environment, std::string& error) {
    // A given option is final: if it holds no data the search fails rather than falling back to
    // another copy.
    if (dataOption) {
        const std::filesystem::path data = Normal(std::filesystem::absolute(*dataOption));
        if (!HoldsGameData(data)) {
            error = "no game data in " + Utf8Text(data);
            return std::nullopt;
        }
        return Folders(data, true, environment);
    }
    if (HoldsGameData(executableFolder)) {
        return Folders(executableFolder, true, environment);
    }
    // From an executable in /usr/bin this is /usr/share/pibo.
    const std::filesystem::path installed = Normal(executableFolder / "../share/pibo");
    if (HoldsGameData(installed)) {
        return Folders(installed, false, environment);
    }
    error = "no game data beside " + Utf8Text(executableFolder) + " or in " + Utf8Text(installed);
    return std::nullopt;
}

std::string FileBesideSave(const std::string& savePath, const std::string& name) {
    // Without this test an empty save path would yield the bare name, a file in the current
    // directory.
    if (savePath.empty()) {
        return {};
    }
    return Utf8Text(Utf8Path(savePath).parent_path() / name);
}
