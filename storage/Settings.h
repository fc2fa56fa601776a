#pragma once
#include <optional>
#include <string>
#include <string_view>

// The player's choices that the 6-byte save has no room for, in a text file of our own beside it:
// one "name=value" line each, so that a later choice adds a line and an older game skips it.
struct Settings {
    std::string language; // a catalogue's code; empty: not chosen yet

    friend bool operator==(const Settings&, const Settings&) = default;
};

inline const std::string settingsFileName = "settings.PIBO";

std::string EncodeSettings(const Settings& settings);
// Unknown names and values that are not what their name takes are skipped, each with a debug line.
Settings DecodeSettings(std::string_view text);

// The settings in the file; none chosen when there is no file or it cannot be read.
Settings LoadSettings(const std::string& path);
// Replaces the file crash-safely; on failure the old file stays. Returns whether it was written.
bool WriteSettings(const Settings& settings, const std::string& path);
