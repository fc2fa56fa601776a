// libFuzzer target for everything that reads bytes from outside: the record readers, the catalogue's
// text items and the level source parser. The first input byte picks the reader; invariants that
// must hold for any input abort the run.
#include "storage/ActorSaveData.h"
#include "storage/ContentCatalog.h"
#include "storage/FixedText.h"
#include "storage/Records.h"
#include "storage/SaveData.h"
#include "storage/VC_Vector.h"
#include "tools/level/LevelParser.h"
#include "tools/level/LevelWriter.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path& WorkFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("pibo-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path / "dataDev");
        return path;
    }();
    return folder;
}

std::string WriteInput(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const ContentCatalog& LevelCatalog() {
    static const ContentCatalog* catalog = [] {
        const fs::path items = WorkFolder() / "levelItems";
        fs::create_directories(items);
        std::ofstream(items / "a") << "id=floor_wood\n";
        std::ofstream(items / "b") << "id=pole\ntype=X_MODEL\n";
        return new ContentCatalog(items.string(), (WorkFolder() / "unused.PIBO").string());
    }();
    return *catalog;
}

// A record list the decompiler prints without notes must compile back to the same bytes, or be
// refused only for what the records themselves lack (catalogue ids, one start and one goal).
void CheckRoundTrip(const std::vector<ActorSaveData>& records) {
    std::vector<std::string> notes;
    const std::string source = FormatLevelSource(records, notes);
    if (!notes.empty()) {
        return;
    }
    const ParsedLevel level = ParseLevelSource(source, "fuzz", LevelCatalog());
    for (const std::string& error : level.errors) {
        Check(error.find("unknown catalogue id") != std::string::npos ||
              error.find("level has no") != std::string::npos ||
              error.find(": second ") != std::string::npos);
    }
    if (!level.errors.empty()) {
        return;
    }
    Check(level.records.size() == records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        ActorSaveData expected = records[i];
        // The compiler writes zeros after the name and in the padding; the rest must match exactly.
        SetFieldText(expected.name, FieldText(records[i].name));
        std::memset(expected.padding, 0, sizeof(expected.padding));
        Check(std::memcmp(&expected, &level.records[i], sizeof(ActorSaveData)) == 0);
    }
}

void FuzzRecordFiles(const uint8_t* data, size_t size) {
    const std::string path = WriteInput(WorkFolder() / "records.PIBO", data, size);
    std::vector<PiboActorPatternDataByte> patterns;
    new VC_Vector<PiboActorPatternDataByte>(path, &patterns, false, true);
    Check(patterns.size() == size / sizeof(PiboActorPatternDataByte));
    ContentCatalog catalog("", path);
    Check(catalog.patterns.size() == patterns.size());
    for (const PiboActorPatternDataByte& pattern : patterns) {
        Check(FieldText(catalog.FindPattern(FieldText(pattern.id)).id) == FieldText(pattern.id));
    }
    std::vector<ActorSaveData> records;
    new VC_Vector<ActorSaveData>(path, &records, false, true);
    Check(records.size() == size / sizeof(ActorSaveData));
    CheckRoundTrip(records);

    SaveData saveData{};
    Check(LoadSaveData(saveData, path));
    Check(saveData.stage <= 7 && saveData.allCleared <= 1 && saveData.skyBoxCycleMode <= 1 &&
          saveData.skyBoxSlide <= 6 && saveData.assistLevel <= 2 && saveData.volume <= 100);
}

void FuzzCatalogueItem(const uint8_t* data, size_t size) {
    WriteInput(WorkFolder() / "dataDev/item", data, size);
    const ContentCatalog catalog((WorkFolder() / "dataDev").string(),
                                 (WorkFolder() / "contents.PIBO").string());
    Check(catalog.itemCount == 1 && catalog.patterns.size() == 1);
    const PiboActorPatternDataByte& pattern = catalog.patterns[0];
    Check(pattern.id[31] == '\0' && pattern.xPath[31] == '\0' && pattern.xTexture[31] == '\0');
    for (const auto& texture : pattern.textures) {
        Check(texture[31] == '\0');
    }
    Check(pattern.type <= 4 && pattern.cubeType <= 1);
    for (float component : pattern.color) {
        Check(component >= 0.0f && component <= 1.0f);
    }
    const PiboActorPatternDataByte found = catalog.FindPattern(FieldText(pattern.id));
    Check(std::memcmp(&found, &pattern, sizeof(pattern)) == 0);
}

// A records file read whole must write back the very same bytes, and never hold a run longer than
// the countdown.
void FuzzRecordsFile(const uint8_t* data, size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    std::string why;
    const std::optional<Records> records = DecodeRecords(bytes, why);
    if (!records) {
        Check(!why.empty());
        return;
    }
    for (const RecordedRun& run : records->best) {
        Check(run.ticks.size() <= kMaxRunTicks);
    }
    const std::vector<std::byte> again = EncodeRecords(*records);
    Check(again.size() == size && std::memcmp(again.data(), data, size) == 0);
}

void FuzzLevelSource(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedLevel level = ParseLevelSource(text, "fuzz.level", LevelCatalog());
    if (level.errors.empty()) {
        CheckRoundTrip(level.records);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    LevelCatalog();
    switch (data[0] % 4) {
    case 0:
        FuzzRecordFiles(data + 1, size - 1);
        break;
    case 1:
        FuzzCatalogueItem(data + 1, size - 1);
        break;
    case 2:
        FuzzRecordsFile(data + 1, size - 1);
        break;
    default:
        FuzzLevelSource(data + 1, size - 1);
        break;
    }
    // Drop this input's containers; the catalogue for levels keeps its patterns.
    DestroyAllContainers();
    return 0;
}
