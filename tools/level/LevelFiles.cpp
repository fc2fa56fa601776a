#include "tools/level/LevelFiles.h"

#include "base/Utf8Path.h"
#include "storage/ContentCatalog.h"
#include "storage/VC_Vector.h"
#include "tools/level/LevelParser.h"
#include "tools/level/LevelWriter.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

bool CompileLevelFile(const std::string& sourcePath, const std::string& cataloguePath,
                      const std::string& outputPath, std::vector<std::string>& errors) {
    std::ifstream file(Utf8Path(sourcePath), std::ios::binary);
    if (!file.is_open()) {
        errors.push_back(fmt::format("{}: cannot be read", sourcePath));
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Probing the path first gives an unreadable catalogue its own message. The temporary stream
    // is closed again before ContentCatalog gets the path.
    if (!std::ifstream(Utf8Path(cataloguePath)).is_open()) {
        errors.push_back(fmt::format("{}: catalogue cannot be read", cataloguePath));
        return false;
    }
    const ContentCatalog catalog("", cataloguePath); // no development folder: the compiled file
    ParsedLevel level = ParseLevelSource(text, sourcePath, catalog);
    // Returning before the save leaves an existing output file untouched when the source has
    // errors.
    if (!level.errors.empty()) {
        errors.insert(errors.end(), level.errors.begin(), level.errors.end());
        return false;
    }
    const bool written = VC_Vector<ActorSaveData>(outputPath, &level.records, true, false).Save();
    if (!written) {
        errors.push_back(fmt::format("{}: cannot be written", outputPath));
    }
    return written;
}

bool DecompileLevelFile(const std::string& levelPath, std::string& source, std::vector<std::string>& notes) {
    std::vector<ActorSaveData> records;
    const bool opened = VC_Vector<ActorSaveData>(levelPath, &records, false, true).fileOpened;
    if (!opened) {
        notes.push_back(fmt::format("{}: cannot be read", levelPath));
        return false;
    }
    std::error_code error;
    // The error_code overload does not throw; if the size cannot be had, the check for leftover
    // bytes is skipped.
    const auto size = std::filesystem::file_size(levelPath, error);
    if (!error && size % sizeof(ActorSaveData) != 0) {
        notes.push_back(fmt::format("{}: the last {} bytes are no whole record; the game ignores them",
                                    levelPath, size % sizeof(ActorSaveData)));
    }
    source = FormatLevelSource(records, notes);
    return true;
}
