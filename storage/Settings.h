#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's choices that the 6-byte save has no room for, in a text file of our own beside it.
// The first line names the file and its version; then one "name=value" line each.
struct Settings {
    std::string language; // a catalogue's code; empty: not chosen yet
    // Percent of the master volume, in its steps of 10.
    uint8_t musicVolume = 100;
    uint8_t effectsVolume = 100;
    // Percent of the original rate, kLowestSensitivity to kHighestSensitivity.
    uint16_t mouseSensitivity = 100;
    uint16_t stickSensitivity = 100; // the stick and the tilt keys
    bool invertUpDown = false;
    std::optional<bool> fullscreen; // not chosen yet: the command line's default
    uint32_t windowWidth = 0;       // the window's client size; 0: not chosen yet
    uint32_t windowHeight = 0;
    // Controls the player rebound, by the control's name: their keys (virtual-key codes) and their
    // pad button (a bit). A control not named keeps its default.
    std::map<std::string, std::vector<int32_t>> keys;
    std::map<std::string, uint32_t> padButtons;

    friend bool operator==(const Settings&, const Settings&) = default;
};

inline constexpr uint16_t kLowestSensitivity = 25;
inline constexpr uint16_t kHighestSensitivity = 400;

inline const std::string settingsFileName = "settings.PIBO";

std::string EncodeSettings(const Settings& settings);
// The settings the text holds, or nothing when it is not a settings file this game can read whole:
// another file, a later version, a line it cannot read or a value out of range. Each refusal writes
// a debug line. The first version's file (its language only) is read as it was.
std::optional<Settings> DecodeSettings(std::string_view text);

// The settings in the file; the defaults when there is no file or it cannot be read whole.
Settings LoadSettings(const std::string& path);
// Replaces the file crash-safely; on failure the old file stays. Returns whether it was written.
bool WriteSettings(const Settings& settings, const std::string& path);

// The settings the game plays with. The game mode binds its own; the screens read and change them
// through SettingsInPlay, which is null while none is bound.
void BindSettingsInPlay(Settings* settings);
Settings* SettingsInPlay();
