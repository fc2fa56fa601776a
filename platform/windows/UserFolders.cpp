#include "platform/UserFolders.h"

#include "base/Utf8Path.h"
#include "platform/windows/WindowsText.h"

#include <map>
#include <string>
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

namespace {

std::optional<std::filesystem::path> KnownFolder(const KNOWNFOLDERID& id) {
    wchar_t* folder = nullptr;
    std::optional<std::filesystem::path> found;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &folder))) {
        found = std::filesystem::path(folder);
    }
    CoTaskMemFree(folder);
    return found;
}

} // namespace

// The value stays valid until the next call for the same name.
const char* ProcessEnvironment(const char* name) {
    static std::map<std::string, std::string> values;
    const wchar_t* wide = _wgetenv(WideFromUtf8(name).c_str());
    if (wide == nullptr) {
        return nullptr;
    }
    std::string& value = values[name];
    value = Utf8FromWide(wide);
    return value.c_str();
}

// %APPDATA%\PIBO, as Windows programs keep what roams with the player; the known folder when unset.
std::optional<std::filesystem::path> UserDataFolder(const EnvironmentLookup& environment) {
    if (const char* appData = environment("APPDATA"); appData != nullptr && Utf8Path(appData).is_absolute()) {
        return Utf8Path(appData) / "PIBO";
    }
    if (auto roaming = KnownFolder(FOLDERID_RoamingAppData)) {
        return *roaming / "PIBO";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> PicturesFolder(const EnvironmentLookup&) {
    return KnownFolder(FOLDERID_Pictures);
}

const char* UserDataFolderText() {
    return "%APPDATA%\\PIBO";
}

const char* ScreenshotFolderText() {
    return "Pictures\\pibo\\";
}

// Folder permissions here are access lists, not mode bits: the one sure answer is to try.
bool IsWritableFolder(const std::filesystem::path& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return false;
    }
    const std::filesystem::path probe =
        folder / ("pibo-write-probe-" + std::to_string(GetCurrentProcessId()) + ".tmp");
    const HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(handle);
    return true;
}
