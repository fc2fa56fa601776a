/*
 * Writes and replaces files so that the result reaches the disk. WriteFlushedFile writes and syncs
 * the contents, and MoveFileOver renames a file over its target and then syncs the folder. To
 * replace a file whole, write a new one first and move it afterwards.
 */
#include "platform/OsFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                // A signal came before anything was written, so the same bytes are tried again.
                continue;
            }
            return false;
        }
        // write may take only a part: with 4 of 10 bytes written, the last 6 go into the next
        // round.
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself survive a power cut; a folder that cannot be synced is no reason to fail.
void SyncFolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent path and lies in the current folder.
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool WriteFlushedFile(const std::filesystem::path& file, std::span<const std::byte> bytes,
                      std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite errno.
    int failure = ok ? 0 : errno;
    // close can report a late write error, but an earlier failure keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        error = std::strerror(failure);
    }
    return ok;
}

bool MoveFileOver(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    SyncFolderOf(to);
    return true;
}
