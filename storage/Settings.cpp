#include "storage/Settings.h"

#include "base/Debug.h"
#include "base/LanguageCode.h"
#include "base/TextLines.h"
#include "base/Utf8Path.h"
#include "base/WholeFile.h"
#include "platform/AtomicFile.h"

#include <fmt/format.h>
#include <span>
#include <vector>

namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;

} // namespace

std::string EncodeSettings(const Settings& settings) {
    std::string text = "# PIBO settings\n";
    if (!settings.language.empty()) {
        text += fmt::format("language={}\n", settings.language);
    }
    return text;
}

Settings DecodeSettings(std::string_view text) {
    Settings settings;
    for (const std::string_view line : ContentLines(text)) {
        const size_t equals = line.find('=');
        const std::string_view name = Trimmed(line.substr(0, equals));
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Trimmed(line.substr(equals + 1));
        if (name == "language" && IsLanguageCode(value)) {
            settings.language = std::string(value);
        } else {
            DebugPrint("[ Settings ] skipped \"{}\"\n", line.substr(0, 80));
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
    return DecodeSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool WriteSettings(const Settings& settings, const std::string& path) {
    const std::string text = EncodeSettings(settings);
    if (ReplaceFileContents(path, std::as_bytes(std::span(text)))) {
        return true;
    }
    DebugPrint("[ Settings ] could not write {}\n", path);
    return false;
}
