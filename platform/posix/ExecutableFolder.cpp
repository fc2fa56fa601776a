/*
 * Finds the folder of the running program by resolving /proc/self/exe; a failure fills error and
 * returns an empty path.
 */
#include "platform/ExecutableFolder.h"

#include <system_error>

std::filesystem::path ExecutableFolder(std::string& error) {
    std::error_code failure;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) {
        error = "cannot find the executable's folder: " + failure.message();
        return {};
    }
    return executable.parent_path();
}
