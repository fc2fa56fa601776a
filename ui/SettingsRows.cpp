/*
 * Builds the rows of the settings screen as records of functions that the screen calls to show,
 * change and step a value. The functions look up the save, the settings or the records at every
 * call instead of keeping a pointer, and fall back to a fixed answer when there is none. A change
 * is written straight into that data. Rows of the settings file then fire settingsChanged, the
 * master volume goes to the sound, and a new language fires languageChosen.
 */
#include "ui/SettingsRows.h"

#include "audio/Sound.h"
#include "storage/Records.h"
#include "storage/SaveData.h"
#include "storage/Settings.h"
#include "ui/CursorKind.h"
#include "ui/ScreenEvents.h"
#include "ui/Translation.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace {

constexpr int32_t kVolumeStep = 10;
constexpr int32_t kMaxVolume = 100;
// Has to equal kMaxVolume / kVolumeStep, here 100 / 10, for a full volume to light the whole
// gauge.
constexpr int32_t kVolumeSegments = 10;
// A quarter to four times, each step about √2 apart; 100 is the game as it always played.
constexpr std::array<uint16_t, 9> kSensitivitySteps = {25, 35, 50, 70, 100, 140, 200, 280, 400};
// The language row has room for this many; a catalogue beyond them is still chosen by its code.
constexpr size_t kLanguageChoices = 3;

SettingChoice Choice(std::string id, const char* original) {
    return {std::move(id), Translated(original)};
}

// Two choices, the first meaning yes.
int32_t YesFirst(bool yes) {
    // Returns the index of the choice. The change functions of these rows reverse it with n == 0,
    // so the "yes" choice has to stay first in their lists.
    return yes ? 0 : 1;
}

void SettingsChanged() {
    GetScreenEvents().settingsChanged();
}

// A percent volume in steps of 10 with its gauge: the master's in the save, or a share of it in the
// settings file. `volume` finds it (null while none is in play); `applied` hands a change on.
SettingRow VolumeRow(std::string key, const char* name, std::function<uint8_t*()> volume,
                     std::function<void(uint8_t)> applied) {
    // The gauge divides whole numbers and drops the rest: a volume of 37 lights 3 segments while
    // the text beside it says 37.
    return {
        .key = std::move(key),
        .name = name,
        .value = [volume] { return volume() != nullptr ? *volume() / kVolumeStep : -1; },
        .change =
            [volume, applied](int32_t direction) {
                if (uint8_t* percent = volume()) {
                    *percent = direction < 0 ? VolumeAfterDown(*percent) : VolumeAfterUp(*percent);
                    // Runs after the new value is stored. settingsChanged carries no value, so a
                    // handler has to find the new one in the settings already.
                    applied(*percent);
                }
            },
        .segments = kVolumeSegments,
        .valueText = [volume] { return fmt::format("{}", volume() != nullptr ? *volume() : 0); },
        .canStep =
            [volume](int32_t direction) {
                const uint8_t* percent = volume();
                // Tests the volume, not the lit segments: at 5 the gauge is dark, yet a step down
                // to 0 is still possible.
                return percent != nullptr && (direction < 0 ? *percent > 0 : *percent < kMaxVolume);
            },
    };
}

// The member pointer picks which share of the volume the row edits, so music and effects use the
// same code. The new percentage is ignored in the callback because settingsChanged takes no
// argument.
SettingRow PartVolumeRow(std::string key, const char* name, uint8_t Settings::*part) {
    return VolumeRow(
        std::move(key), name,
        [part]() -> uint8_t* { return SettingsInPlay() != nullptr ? &(SettingsInPlay()->*part) : nullptr; },
        [](uint8_t) { SettingsChanged(); });
}

SettingRow SensitivityRow(std::string key, const char* name, uint16_t Settings::*sensitivity) {
    return {
        .key = std::move(key),
        .name = name,
        .value =
            [sensitivity] {
                const Settings* settings = SettingsInPlay();
                if (settings == nullptr) {
                    return -1;
                }
                // Counts the steps at or below the value: 100 lights 5 of the 9 segments, 120
                // lights 5 as well, and a value under 25 lights none.
                return int32_t(std::count_if(kSensitivitySteps.begin(), kSensitivitySteps.end(),
                                             [&](uint16_t step) { return step <= settings->*sensitivity; }));
            },
        .change =
            [sensitivity](int32_t direction) {
                if (Settings* settings = SettingsInPlay()) {
                    settings->*sensitivity = SensitivityAfter(settings->*sensitivity, direction);
                    SettingsChanged();
                }
            },
        .segments = int32_t(kSensitivitySteps.size()),
        .valueText =
            [sensitivity] {
                // Without settings the text shows the neutral 100, as ×1, while the gauge reports
                // -1. The g format drops trailing zeros: 35 gives ×0.35 and 200 gives ×2.
                const uint16_t percent = SettingsInPlay() != nullptr ? SettingsInPlay()->*sensitivity : 100;
                return fmt::format("×{:g}", percent / 100.0);
            },
        .canStep =
            [sensitivity](int32_t direction) {
                // Tries the step and compares: at 400 a step up gives 400 again, so it is refused.
                const Settings* settings = SettingsInPlay();
                return settings != nullptr &&
                       SensitivityAfter(settings->*sensitivity, direction) != settings->*sensitivity;
            },
    };
}

SettingRow AssistRow() {
    return {
        .key = "assist-level",
        .name = N_("アシストモード :"),
        .choices = {Choice("0", N_("なし")), Choice("1", N_("レベル1")), Choice("2", N_("レベル2"))},
        // A damaged save may hold a level without a button: then none is selected.
        .value =
            [] {
                return SaveInPlay() != nullptr && SaveInPlay()->assistLevel <= 2 ? SaveInPlay()->assistLevel
                                                                                 : -1;
            },
        .change =
            [](int32_t level) {
                if (SaveData* save = SaveInPlay()) {
                    // The index of the choice is stored as the level itself, so the choices must
                    // stay in the order 0, 1, 2.
                    save->assistLevel = uint8_t(level);
                }
            },
    };
}

SettingRow LanguageRow() {
    SettingRow row{.key = "language", .name = N_("言語 :")};
    const std::vector<LanguageChoice>& available = AvailableLanguages();
    for (size_t n = 0; n < available.size() && n < kLanguageChoices; ++n) {
        // Each language is named in itself, whichever is shown.
        const std::string name = available[n].name;
        // The caption holds its own copy of the name and so does not depend on the list of
        // languages.
        row.choices.push_back({available[n].code, [name] { return name; }});
    }
    // Both functions below capture a copy, since a reference to the local row would dangle once
    // this function has returned.
    const std::vector<SettingChoice> choices = row.choices;
    row.value = [choices] {
        const auto shown = std::find_if(choices.begin(), choices.end(), [](const SettingChoice& choice) {
            return choice.id == ShownLanguage();
        });
        // A shown language beyond the first kLanguageChoices has no button here, which gives -1
        // and leaves none selected.
        return shown != choices.end() ? int32_t(shown - choices.begin()) : -1;
    };
    row.change = [choices](int32_t n) {
        // The index is not checked, so callers may pass only the position of an existing choice.
        const std::string& code = choices[size_t(n)].id;
        // Choosing the language already shown does nothing. The event fires only after
        // ShowLanguage has reported success.
        if (code != ShownLanguage() && ShowLanguage(code)) {
            GetScreenEvents().languageChosen(code);
        }
    };
    return row;
}

// Without records this row shows "on" instead of -1, unlike the rows that read the save or the
// settings.
SettingRow GhostRow() {
    return {
        .key = "ghost",
        .name = N_("ゴースト :"),
        .choices = {Choice("on", N_("あり")), Choice("off", N_("なし"))},
        .value = [] { return YesFirst(RecordsInPlay() == nullptr || RecordsInPlay()->ghost); },
        .change =
            [](int32_t n) {
                if (Records* records = RecordsInPlay()) {
                    records->ghost = n == 0;
                }
            },
    };
}

SettingRow MasterVolumeRow() {
    return VolumeRow(
        "volume", N_("音量 :"),
        []() -> uint8_t* { return SaveInPlay() != nullptr ? &SaveInPlay()->volume : nullptr; },
        [](uint8_t percent) {
            // The save already holds the new volume here, so it is kept even when there is no
            // sound to apply it to. A percentage of 70 becomes 0.7.
            if (Sound::Instance != nullptr) {
                Sound::Instance->SetVolume(static_cast<float>(percent) * 0.01f);
            }
        });
}

SettingRow InvertRow() {
    return {
        .key = "invert",
        .name = N_("上下反転 :"),
        .choices = {Choice("on", N_("する")), Choice("off", N_("しない"))},
        .value = [] { return SettingsInPlay() != nullptr ? YesFirst(SettingsInPlay()->invertUpDown) : -1; },
        .change =
            [](int32_t n) {
                if (Settings* settings = SettingsInPlay()) {
                    settings->invertUpDown = n == 0;
                    SettingsChanged();
                }
            },
    };
}

} // namespace

// The subtraction is done in int, so 5 - 10 gives -5 and is clamped to 0 instead of wrapping round
// to 251.
uint8_t VolumeAfterDown(uint8_t volume) {
    return static_cast<uint8_t>(std::clamp(volume - kVolumeStep, 0, kMaxVolume));
}

// Adds a full step up to 90 and goes to 100 from anywhere above: 95 gives 100. Values off the tens
// stay off them, so 37 gives 47.
uint8_t VolumeAfterUp(uint8_t volume) {
    return static_cast<uint8_t>(volume <= kMaxVolume - kVolumeStep ? volume + kVolumeStep : kMaxVolume);
}

// Finds the nearest step strictly above or below, so a value between steps moves onto the scale:
// 120 goes up to 140 or down to 100. At the ends it stays at 400 or 25, and a value under 25 is
// raised to 25 even by a step down. A direction of 0 counts as down. Both searches need
// kSensitivitySteps in ascending order.
uint16_t SensitivityAfter(uint16_t sensitivity, int32_t direction) {
    if (direction > 0) {
        const auto above = std::upper_bound(kSensitivitySteps.begin(), kSensitivitySteps.end(), sensitivity);
        return above != kSensitivitySteps.end() ? *above : kSensitivitySteps.back();
    }
    const auto below = std::lower_bound(kSensitivitySteps.begin(), kSensitivitySteps.end(), sensitivity);
    return below != kSensitivitySteps.begin() ? *(below - 1) : kSensitivitySteps.front();
}

// Builds fresh rows at each call. The language choices are fixed at that moment, while the values
// are read whenever a row is asked for them.
std::vector<SettingRow> SettingsRows() {
    return {
        AssistRow(),
        GhostRow(),
        LanguageRow(),
        MasterVolumeRow(),
        PartVolumeRow("music", N_("BGM :"), &Settings::musicVolume),
        PartVolumeRow("effects", N_("効果音 :"), &Settings::effectsVolume),
        SensitivityRow("mouse", N_("マウス感度 :"), &Settings::mouseSensitivity),
        SensitivityRow("stick", N_("キー・スティック感度 :"), &Settings::stickSensitivity),
        InvertRow(),
    };
}
