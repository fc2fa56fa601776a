#include "platform/ExecutableFolder.h"

#include "platform/windows/WindowsText.h"

#include <windows.h>

std::filesystem::path ExecutableFolder(std::string& error) {
    // Long paths need more than MAX_PATH; the buffer grows until the whole name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            error = "cannot find the executable's folder: " + LastErrorText();
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}
