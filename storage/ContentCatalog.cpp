#include "storage/ContentCatalog.h"

#include "base/Debug.h"
#include "base/Utf8Path.h"
#include "storage/ActorType.h"
#include "storage/FixedText.h"
#include "storage/HexDigit.h"
#include "storage/VC_Vector.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

ContentCatalog* ContentCatalog::Instance = nullptr;

void ContentCatalog::Create() {
    if (Instance == nullptr) {
        Instance = new ContentCatalog("dataDev", "data/contents.PIBO");
    }
}

ContentCatalog::ContentCatalog(std::string devFolder, const std::string& contentsPath)
    : devFolder(std::move(devFolder)) {
    std::vector<std::string> files;
    if (ListDevFolder(files)) {
        new VC_Vector<PiboActorPatternDataByte>(contentsPath, &patterns, true, false);
        ReadItems(files);
        BuildPatterns();
    } else {
        new VC_Vector<PiboActorPatternDataByte>(contentsPath, &patterns, false, true);
        fromBinary = true;
    }
}

void ContentCatalog::BuildPatterns() {
    for (currentItem = 0; currentItem < itemCount; ++currentItem) {
        FillWorkRecord();
        patterns.push_back(workRecord);
        workRecord = {};
    }
}

// The files of the development folder sorted by name, so that the compiled catalogue does not depend
// on the order the file system lists them in. False when there is no usable development folder: a
// folder that cannot be listed (or a plain file of that name) must not make the exit pass replace the
// shipped catalogue with an empty one.
bool ContentCatalog::ListDevFolder(std::vector<std::string>& files) const {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(devFolder, error))) {
        return false;
    }
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(devFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (!it->is_directory(kindError)) {
            entries.push_back(it->path());
        }
    }
    if (error) {
        DebugPrint("[ ContentCatalog ] {}: cannot be listed ({}); reading the compiled catalogue\n",
                   devFolder, error.message());
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) {
        return Utf8Text(a.filename()) < Utf8Text(b.filename());
    });
    for (const fs::path& entry : entries) {
        files.push_back(Utf8Text(entry));
    }
    return true;
}

void ContentCatalog::ReadItems(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::ifstream text(Utf8Path(file));
        if (!text.is_open()) {
            DebugPrint("[ ContentCatalog ] {}: cannot be opened; skipped\n", file);
            continue;
        }
        itemLines.push_back(ReadItemLines(text));
        ++itemCount;
    }
}

std::vector<std::string> ContentCatalog::ReadItemLines(std::istream& text) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

String ContentCatalog::GetValue(std::string_view key) const {
    if (currentItem >= itemLines.size()) {
        return String(std::string()); // no text items: the catalogue came from the compiled file
    }
    for (const std::string& line : itemLines[currentItem]) {
        const std::vector<std::string> pieces = String(line).Split();
        if (!pieces.empty() && pieces[0] == key) {
            return String(pieces.size() > 1 ? pieces[1] : std::string());
        }
    }
    return String(std::string());
}

PiboActorPatternDataByte ContentCatalog::FindPattern(std::string_view id) const {
    for (const PiboActorPatternDataByte& pattern : patterns) {
        if (FieldText(pattern.id) == id) {
            return pattern;
        }
    }
    return PiboActorPatternDataByte{};
}

void ContentCatalog::FillWorkRecord() {
    SetText(workRecord.id, "id");
    if (auto type = ActorTypeFromName(GetValue("type").value)) {
        workRecord.type = static_cast<uint8_t>(*type);
    }
    if (auto cubeType = CubeTypeFromName(GetValue("cube-type").value)) {
        workRecord.cubeType = static_cast<uint8_t>(*cubeType);
    }
    SetColor("color");
    for (int face = 0; face < 6; ++face) {
        SetText(workRecord.textures[face], "tex" + std::to_string(face));
    }
    SetText(workRecord.xPath, "x-path");
    SetText(workRecord.xTexture, "tex0");
}

// A value in double quotes is stored without them; a value too long for its field is cut to 31 bytes.
void ContentCatalog::SetText(char (&field)[32], std::string_view key) const {
    const String found = GetValue(key);
    std::string_view value = found.value;
    if (value.starts_with('"')) {
        value = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string_view();
    }
    if (value.size() > 31) {
        DebugPrint("[ ContentCatalog ] {} \"{}\" is longer than 31 bytes; cut\n", key, value);
    }
    SetFieldText(field, value);
}

namespace {

// The hex digits after '#', up to the first other character; saturates at FFFFFFFF.
uint32_t ParseHexColor(std::string_view digits) {
    uint64_t number = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            break;
        }
        number = std::min<uint64_t>(number * 16 + static_cast<uint64_t>(digit), 0xFFFFFFFFull);
    }
    return static_cast<uint32_t>(number);
}

} // namespace

// Empty: white with zero alpha. "#AARRGGBB": that colour. Anything else leaves the colour as it is.
void ContentCatalog::SetColor(std::string_view key) {
    const String found = GetValue(key);
    const std::string_view value = found.value;
    if (value.empty()) {
        workRecord.color[0] = workRecord.color[1] = workRecord.color[2] = 1.0f;
        workRecord.color[3] = 0.0f;
        return;
    }
    if (!value.starts_with('#')) {
        return;
    }
    const uint32_t argb = ParseHexColor(value.substr(1));
    const float scale = 0.003921569f;
    workRecord.color[0] = static_cast<float>((argb >> 16) & 0xFF) * scale;
    workRecord.color[1] = static_cast<float>((argb >> 8) & 0xFF) * scale;
    workRecord.color[2] = static_cast<float>(argb & 0xFF) * scale;
    workRecord.color[3] = static_cast<float>(argb >> 24) * scale;
}
