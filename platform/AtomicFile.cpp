/*
 * Replaces files by writing a sibling ".tmp" file and moving it over the target, first making one
 * registered folder if the target lies directly in it.
 */
#include "platform/AtomicFile.h"

#include "base/Debug.h"
#include "base/Utf8Path.h"
#include "platform/OsFiles.h"

#include <filesystem>

namespace {

std::filesystem::path folderMadeOnWrite;

void MakeFolderFor(const std::filesystem::path& path) {
    // Both sides are normalised, so "a/./b/x" matches the folder "a/b", while "a/b/c/x" has the
    // parent "a/b/c" and does not.
    if (folderMadeOnWrite.empty() || path.lexically_normal().parent_path() != folderMadeOnWrite) {
        return;
    }
    std::error_code failure;
    std::filesystem::create_directories(folderMadeOnWrite, failure);
    if (failure) {
        DebugPrint("[ File ] {}: cannot be made ({})\n", Utf8Text(folderMadeOnWrite), failure.message());
    }
}

} // namespace

void CreateFolderOnFirstWrite(const std::string& folder) {
    folderMadeOnWrite = Utf8Path(folder).lexically_normal();
}

bool ReplaceFileContents(const std::string& path, std::span<const std::byte> bytes) {
    if (path.empty()) {
        DebugPrint("[ File ] no folder to write into\n");
        return false;
    }
    const std::filesystem::path target = Utf8Path(path);
    MakeFolderFor(target);
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    std::string error;
    // The short-circuit matters: the move must not run after a failed write, or it would put an
    // incomplete file over the old one.
    if (WriteFlushedFile(temporary, bytes, error) && MoveFileOver(temporary, target, error)) {
        return true;
    }
    DebugPrint("[ File ] {}: writing failed, the old file is kept ({})\n", path, error);
    std::error_code ignored;
    // Takes an error code because the temporary may not exist, and cleanup must not throw.
    std::filesystem::remove(temporary, ignored);
    return false;
}
