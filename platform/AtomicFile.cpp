#include "platform/AtomicFile.h"

#include "base/Debug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path folderMadeOnWrite;

bool WriteAll(int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself survive a power cut; a folder that cannot be synced is no reason to fail.
void SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void MakeFolderFor(const std::string& path) {
    if (folderMadeOnWrite.empty() ||
        std::filesystem::path(path).lexically_normal().parent_path() != folderMadeOnWrite) {
        return;
    }
    std::error_code failure;
    std::filesystem::create_directories(folderMadeOnWrite, failure);
    if (failure) {
        DebugPrint("[ File ] {}: cannot be made ({})\n", folderMadeOnWrite.string(), failure.message());
    }
}

} // namespace

void CreateFolderOnFirstWrite(const std::string& folder) {
    folderMadeOnWrite = std::filesystem::path(folder).lexically_normal();
}

bool ReplaceFileContents(const std::string& path, std::span<const std::byte> bytes) {
    if (path.empty()) {
        DebugPrint("[ File ] no folder to write into\n");
        return false;
    }
    MakeFolderFor(path);
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        DebugPrint("[ File ] {}: cannot be written ({})\n", path, std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        DebugPrint("[ File ] {}: writing failed, the old file is kept ({})\n", path, std::strerror(error));
        std::remove(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}
