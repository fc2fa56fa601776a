#include "platform/ProgramArguments.h"

#include "platform/windows/WindowsText.h"

#include <cstdio>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

// The narrow argv is in the system's code page, which cannot hold every name: read the wide one.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Utf8FromWide(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

namespace {

bool HasOutput(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

// A GUI program gets no console; one started from a console borrows its parent's, unless its output
// already goes somewhere (a pipe, a file).
void ConnectToConsole() {
    const bool output = HasOutput(STD_OUTPUT_HANDLE);
    const bool errors = HasOutput(STD_ERROR_HANDLE);
    if ((output && errors) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!output) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!errors) {
        std::freopen("CONOUT$", "w", stderr);
    }
}
