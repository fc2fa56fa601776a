/*
 * Converts the settings to and from name=value lines under a versioned header, and loads and
 * replaces the file that holds them. DecodeSettings picks the format from the header, then hands
 * each line to ReadLine, whose helpers return nothing for a value of the wrong form or range. In
 * the current version one unreadable line discards the whole file, and LoadSettings falls back to
 * the defaults. EncodeSettings does not validate, so the settings must already hold values that
 * ReadLine accepts. The settings in play are an unowned pointer that must stay alive while bound.
 */
#include "storage/Settings.h"

#include "base/Debug.h"
#include "base/LanguageCode.h"
#include "base/TextLines.h"
#include "base/Utf8Path.h"
#include "base/WholeFile.h"
#include "platform/AtomicFile.h"

#include <charconv>
#include <fmt/format.h>
#include <span>

namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr std::string_view kMagic = "PIBO settings";
// Files with another number are ignored whole, the first version aside, so raising it drops saved
// settings unless a decoder for the old form is added.
constexpr int kVersion = 2;
// The first version's header: a comment, and a language line at most.
constexpr std::string_view kFirstVersionHeader = "# PIBO settings";
constexpr int32_t kLastKeyCode = 226;
constexpr size_t kMostKeysPerControl = 4;
constexpr uint32_t kLargestWindowSide = 16384;
constexpr size_t kLongestControlName = 32;

// The whole text must be the number: "12x", an empty text, a leading space or plus sign and an
// overflow all give nothing. Both bounds are inclusive.
template <typename Number>
std::optional<Number> NumberIn(std::string_view text, Number lowest, Number highest) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

// Takes numbers only; words such as "true" are refused.
std::optional<bool> Switch(std::string_view text) {
    const std::optional<int> value = NumberIn(text, 0, 1);
    return value ? std::optional<bool>(*value == 1) : std::nullopt;
}

// Accepts steps of ten: 70 passes, while 75 is refused rather than rounded.
std::optional<uint8_t> VolumeStep(std::string_view text) {
    const std::optional<int> value = NumberIn(text, 0, 100);
    return value && *value % 10 == 0 ? std::optional<uint8_t>(uint8_t(*value)) : std::nullopt;
}

// Checks the form alone, not whether a control of that name exists.
bool IsControlName(std::string_view name) {
    if (name.empty() || name.size() > kLongestControlName) {
        return false;
    }
    return name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string_view::npos;
}

// An empty text is a valid empty list, which is how EncodeSettings writes a control without keys.
// A fifth code refuses the whole list instead of being dropped.
std::optional<std::vector<int32_t>> KeyCodes(std::string_view text) {
    std::vector<int32_t> codes;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        // When no space is left, find gives npos and substr takes all the rest as the last code.
        const std::optional<int32_t> code = NumberIn(text.substr(0, space), 1, kLastKeyCode);
        if (!code || codes.size() == kMostKeysPerControl) {
            return std::nullopt;
        }
        codes.push_back(*code);
        text = space == std::string_view::npos ? std::string_view() : Trimmed(text.substr(space + 1));
    }
    return codes;
}

std::optional<uint32_t> PadButton(std::string_view text) {
    const std::optional<uint32_t> bit = NumberIn<uint32_t>(text, 1, 0x8000);
    // Exactly one bit may be set, and such a number shares no bit with the one below it: 4096 &
    // 4095 is 0, while 6 & 5 is 4, so 6 is refused.
    return bit && (*bit & (*bit - 1)) == 0 ? bit : std::nullopt;
}

bool WindowSize(std::string_view text, Settings& settings) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    // Both sides are read before either is stored, so a bad height leaves the old size whole. The
    // split is at the first x; in "1280x720x2" the height text would be "720x2", which is refused.
    const auto width = NumberIn<uint32_t>(text.substr(0, x), 1, kLargestWindowSide);
    const auto height = NumberIn<uint32_t>(text.substr(x + 1), 1, kLargestWindowSide);
    if (!width || !height) {
        return false;
    }
    settings.windowWidth = *width;
    settings.windowHeight = *height;
    return true;
}

// One line of the current version into `settings`; false when it cannot be read.
bool ReadLine(std::string_view name, std::string_view value, Settings& settings) {
    // Stores a value only when one was read; it is generic because the fields differ in type.
    const auto set = [](auto& field, auto read) {
        if (!read) {
            return false;
        }
        field = *read;
        return true;
    };
    if (name == "language") {
        // Stored before the check, which is acceptable because a false result makes DecodeSettings
        // drop the whole object.
        settings.language = std::string(value);
        return IsLanguageCode(value);
    }
    if (name == "music") {
        return set(settings.musicVolume, VolumeStep(value));
    }
    if (name == "effects") {
        return set(settings.effectsVolume, VolumeStep(value));
    }
    if (name == "mouse-sensitivity") {
        return set(settings.mouseSensitivity, NumberIn(value, kLowestSensitivity, kHighestSensitivity));
    }
    if (name == "stick-sensitivity") {
        return set(settings.stickSensitivity, NumberIn(value, kLowestSensitivity, kHighestSensitivity));
    }
    if (name == "invert-up-down") {
        return set(settings.invertUpDown, Switch(value));
    }
    if (name == "fullscreen") {
        const std::optional<bool> on = Switch(value);
        if (on) {
            settings.fullscreen = *on;
        }
        return on.has_value();
    }
    if (name == "window") {
        return WindowSize(value, settings);
    }
    if (name.starts_with("key.") && IsControlName(name.substr(4))) {
        // The index creates the control's entry even when its codes are refused; that entry goes
        // with the dropped settings too.
        return set(settings.keys[std::string(name.substr(4))], KeyCodes(value));
    }
    if (name.starts_with("pad.") && IsControlName(name.substr(4))) {
        return set(settings.padButtons[std::string(name.substr(4))], PadButton(value));
    }
    // An unknown name counts as unreadable and costs the whole file, so a setting added to
    // EncodeSettings needs its branch here as well.
    return false;
}

// The first version kept the language alone and skipped what it did not know.
Settings DecodeFirstVersion(std::string_view text) {
    Settings settings;
    for (const std::string_view line : ContentLines(text)) {
        const size_t equals = line.find('=');
        // A line without '=' gets an empty value, and its whole text serves as the name below.
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Trimmed(line.substr(equals + 1));
        if (Trimmed(line.substr(0, equals)) == "language" && IsLanguageCode(value)) {
            settings.language = std::string(value);
        } else {
            DebugPrint("[ Settings ] skipped \"{}\"\n", line.substr(0, 80));
        }
    }
    return settings;
}

} // namespace

std::string EncodeSettings(const Settings& settings) {
    std::string text = fmt::format("{} {}\n", kMagic, kVersion);
    if (!settings.language.empty()) {
        text += fmt::format("language={}\n", settings.language);
    }
    text += fmt::format("music={}\neffects={}\n", settings.musicVolume, settings.effectsVolume);
    text += fmt::format("mouse-sensitivity={}\nstick-sensitivity={}\n", settings.mouseSensitivity,
                        settings.stickSensitivity);
    // The cast matters: fmt prints a bool as true or false, which Switch would refuse.
    text += fmt::format("invert-up-down={}\n", int(settings.invertUpDown));
    // An unset choice is left out, so it is still unset after the next load.
    if (settings.fullscreen) {
        text += fmt::format("fullscreen={}\n", int(*settings.fullscreen));
    }
    // Zero stands for no stored size. WindowSize refuses zero, so writing it would make the whole
    // file unreadable.
    if (settings.windowWidth != 0 && settings.windowHeight != 0) {
        text += fmt::format("window={}x{}\n", settings.windowWidth, settings.windowHeight);
    }
    for (const auto& [name, codes] : settings.keys) {
        // Codes 37 and 65 give "37 65", the spacing that KeyCodes splits on.
        text += fmt::format("key.{}={}\n", name, fmt::join(codes, " "));
    }
    for (const auto& [name, button] : settings.padButtons) {
        text += fmt::format("pad.{}={}\n", name, button);
    }
    return text;
}

std::optional<Settings> DecodeSettings(std::string_view text) {
    const std::string_view header = Trimmed(text.substr(0, text.find('\n')));
    if (header == kFirstVersionHeader) {
        return DecodeFirstVersion(text);
    }
    // Exactly "PIBO settings", a space and a number. The size test must precede the index, since a
    // header of the magic alone has no character there.
    const std::optional<int> version =
        header.starts_with(kMagic) && header.size() > kMagic.size() && header[kMagic.size()] == ' '
            ? NumberIn(header.substr(kMagic.size() + 1), 1, 9999)
            : std::nullopt;
    if (!version) {
        DebugPrint("[ Settings ] not a settings file; ignored\n");
        return std::nullopt;
    }
    if (*version != kVersion) {
        DebugPrint("[ Settings ] version {} is not {}; ignored\n", *version, kVersion);
        return std::nullopt;
    }
    Settings settings;
    // Without this cut the header, which has no '=', would be refused as a line and the file with
    // it.
    const std::vector<std::string_view> lines = ContentLines(text.substr(header.size()));
    // Settings without a line keep their defaults; when a name occurs twice, the later line wins.
    for (const std::string_view line : lines) {
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos ||
            !ReadLine(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)), settings)) {
            DebugPrint("[ Settings ] cannot read \"{}\"; the file is ignored\n", line.substr(0, 80));
            return std::nullopt;
        }
    }
    return settings;
}

Settings LoadSettings(const std::string& path) {
    std::vector<uint8_t> bytes;
    const WholeFileRead read = ReadWholeFile(Utf8Path(path), bytes, kMaxFileBytes);
    if (read == WholeFileRead::CannotOpen) {
        return {};
    }
    if (read != WholeFileRead::Done) {
        DebugPrint("[ Settings ] {}: {}; ignored\n", path, WholeFileReadProblem(read));
        return {};
    }
    // The decoder gets a view into bytes, so what it keeps must be copied, as ReadLine does with
    // its strings.
    std::optional<Settings> settings =
        DecodeSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!settings) {
        DebugPrint("[ Settings ] {} is damaged; the defaults are used\n", path);
        return {};
    }
    return std::move(*settings);
}

bool WriteSettings(const Settings& settings, const std::string& path) {
    const std::string text = EncodeSettings(settings);
    // The span only views text, which therefore has to be a named string that lives through the
    // call.
    if (ReplaceFileContents(path, std::as_bytes(std::span(text)))) {
        return true;
    }
    DebugPrint("[ Settings ] could not write {}\n", path);
    return false;
}

namespace {
Settings* settingsInPlay = nullptr;
} // namespace

void BindSettingsInPlay(Settings* settings) {
    settingsInPlay = settings;
}

Settings* SettingsInPlay() {
    return settingsInPlay;
}
