#include "platform/ExecutableFolder.h"

#include <filesystem>
#include <system_error>

bool EnterExecutableFolder(std::string& error) {
    std::error_code failure;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (!failure) {
        std::filesystem::current_path(executable.parent_path(), failure);
    }
    if (failure) {
        error = "cannot enter the executable's folder: " + failure.message();
        return false;
    }
    return true;
}
