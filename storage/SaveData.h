#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The game's levels; the saved stage is one of them.
inline constexpr uint32_t kLevelCount = 8;

// Progress and preferences, read at start and written back by the save pass at exit (6 bytes); the
// game also writes it as soon as progress is made.
struct SaveData {
    uint8_t stage;           // stage to continue from, below kLevelCount
    uint8_t allCleared;      // 0 or 1
    uint8_t skyBoxCycleMode; // 0 follow the local clock, 1 follow the slider
    uint8_t skyBoxSlide;     // slider notch, 0-6
    uint8_t assistLevel;     // 0-2
    uint8_t volume;          // master volume in percent, 0-100
};

static_assert(sizeof(SaveData) == 6);
static_assert(offsetof(SaveData, stage) == 0);
static_assert(offsetof(SaveData, allCleared) == 1);
static_assert(offsetof(SaveData, skyBoxCycleMode) == 2);
static_assert(offsetof(SaveData, skyBoxSlide) == 3);
static_assert(offsetof(SaveData, assistLevel) == 4);
static_assert(offsetof(SaveData, volume) == 5);

inline const std::string dataFolder = "data/";
inline const std::string saveFileName = "save.PIBO";
inline const std::string saveFilePath = dataFolder + saveFileName;

// Binds `saveData` to the save file (written back at exit) and reads it. Without a file the volume
// becomes 80; a field outside what the game writes is pulled to the nearest value it does write.
// Returns whether the file could be opened.
bool LoadSaveData(SaveData& saveData, const std::string& path = saveFilePath);

// Pulls every field into the range the game writes; fields already in range are kept.
void ClampSaveData(SaveData& saveData);

// Replaces the save file with these 6 bytes at once, crash-safely; on failure the old file stays and a
// debug line says so. Returns whether the file was written.
bool WriteSaveData(const SaveData& saveData, const std::string& path = saveFilePath);

// The record the game plays with. The game mode binds its own; the stage and the screens read and
// change it through SaveInPlay, which is null while none is bound.
void BindSaveInPlay(SaveData* saveData);
SaveData* SaveInPlay();
