/*
 * Changes the working directory of the whole process, turning a failure into text instead of an
 * exception and leaving `error` alone on success.
 */
#include "platform/ExecutableFolder.h"

#include "base/Utf8Path.h"

#include <system_error>

bool EnterFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code failure;
    std::filesystem::current_path(folder, failure);
    if (failure) {
        error = "cannot enter " + Utf8Text(folder) + ": " + failure.message();
        return false;
    }
    return true;
}
