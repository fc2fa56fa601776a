/*
 * Measures a regular file, checks it against the limit, then reads it in one go and reports the
 * outcome as a code.
 */
#include "base/WholeFile.h"

#include <fstream>

const char* WholeFileReadProblem(WholeFileRead read) {
    return read == WholeFileRead::TooLarge ? "too large" : "could not be read";
}

WholeFileRead ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes, size_t maxBytes) {
    // A folder opens as a stream on Linux and reports a nonsense size.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return WholeFileRead::CannotOpen;
    }
    // Opening at the end makes tellg give the size, hence the seek back before reading.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file.is_open()) {
        return WholeFileRead::CannotOpen;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uintmax_t>(size) > maxBytes) {
        return WholeFileRead::TooLarge;
    }
    bytes.resize(static_cast<size_t>(size));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    // A short read gives CannotRead, with bytes already resized.
    return file.gcount() == size ? WholeFileRead::Done : WholeFileRead::CannotRead;
}
