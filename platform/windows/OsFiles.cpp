/*
 * Writes a file through to the disk and moves one file over another, reporting failure as false
 * with the system's text in error.
 */
#include "platform/OsFiles.h"

#include "platform/windows/WindowsText.h"

#include <algorithm>
#include <windows.h>

bool WriteFlushedFile(const std::filesystem::path& file, std::span<const std::byte> bytes,
                      std::string& error) {
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastErrorText();
        return false;
    }
    bool ok = true;
    while (ok && !bytes.empty()) {
        // WriteFile takes a 32-bit count, so larger data goes out in pieces of at most 1 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        ok = WriteFile(handle, bytes.data(), chunk, &written, nullptr) != 0;
        // Advances by what was really written, so a short write continues with the remainder.
        bytes = bytes.subspan(ok ? written : 0);
    }
    ok = ok && FlushFileBuffers(handle) != 0;
    // The error is read before CloseHandle, which could overwrite it.
    if (!ok) {
        error = LastErrorText();
    }
    CloseHandle(handle);
    return ok;
}

bool MoveFileOver(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    // A plain rename does not replace an existing file here; write-through returns once the move is on disk.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error = LastErrorText();
        return false;
    }
    return true;
}
