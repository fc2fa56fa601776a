/*
 * Loads the 6-byte save record into the caller's struct, pulls its fields into range and writes it
 * back whole. It also keeps an unowned pointer to the record in play, which must stay alive while
 * bound.
 */
#include "storage/SaveData.h"

#include "base/Debug.h"
#include "platform/AtomicFile.h"
#include "storage/VC.h"

#include <span>

namespace {

SaveData* saveInPlay = nullptr;

void ClampField(uint8_t& field, uint8_t highest, const char* name) {
    if (field > highest) {
        DebugPrint("[ SaveData ] {} {} is out of range; using {}\n", name, field, highest);
        field = highest;
    }
}

} // namespace

void ClampSaveData(SaveData& saveData) {
    // A later stage would pick a level slot that does not exist.
    ClampField(saveData.stage, kLevelCount - 1, "stage");
    ClampField(saveData.allCleared, 1, "allCleared");
    ClampField(saveData.skyBoxCycleMode, 1, "skyBoxCycleMode");
    ClampField(saveData.skyBoxSlide, 6, "skyBoxSlide");
    ClampField(saveData.assistLevel, 2, "assistLevel");
    ClampField(saveData.volume, 100, "volume");
}

bool LoadSaveData(SaveData& saveData, const std::string& path) {
    // The container is not deleted here: the record stays bound to the file until the exit pass,
    // so saveData must live that long.
    const auto* container = new VC<SaveData>(path, &saveData);
    if (!container->fileOpened) {
        saveData.volume = 80;
    }
    // Runs with or without a file, and after the read, since file bytes can hold anything: stage
    // 12 becomes 7.
    ClampSaveData(saveData);
    return container->fileOpened;
}

bool WriteSaveData(const SaveData& saveData, const std::string& path) {
    if (ReplaceFileContents(path, std::as_bytes(std::span<const SaveData>(&saveData, 1)))) {
        return true;
    }
    DebugPrint("[ SaveData ] could not write {}\n", path);
    return false;
}

void BindSaveInPlay(SaveData* saveData) {
    saveInPlay = saveData;
}

SaveData* SaveInPlay() {
    return saveInPlay;
}
