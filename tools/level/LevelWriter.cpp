/*
 * Prints actor records as aligned level source. FormatLevelSource first turns the records into
 * columns while measuring widths and collecting notes, then pads and joins them. The helpers
 * choose spellings that the level parser reads back as the same bytes, so their quoting and number
 * formats must change together with the parser.
 */
#include "tools/level/LevelWriter.h"

#include "storage/ActorType.h"
#include "storage/FixedText.h"
#include "tools/level/Placement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace {

// Bare, a - would be read as no name and a leading # as a comment. A backslash alone needs no
// quotes, because the parser handles escapes only inside them.
bool NeedsQuotes(std::string_view name) {
    if (name == "-" || name.starts_with('#')) {
        return true;
    }
    return std::any_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, high bytes are negative and would pass as control characters
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F || c == '"';
    });
}

// Shift-JIS and other high bytes stay as they are; only what would break the line is escaped.
std::string NameToken(std::string_view name) {
    if (name.empty()) {
        return "-";
    }
    if (!NeedsQuotes(name)) {
        return std::string(name);
    }
    std::string token = "\"";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Backslashes are doubled even when they are the second byte of a Shift-JIS character; the
        // parser works on bytes too and undoes it.
        if (c == '"' || c == '\\') {
            token += '\\';
            token += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            token += fmt::format("\\x{:02X}", byte);
        } else {
            token += c;
        }
    }
    return token + "\"";
}

// The bound also guards the table lookup; a type outside it is printed as its number.
std::string TypeToken(uint8_t type) {
    return type < static_cast<uint8_t>(ActorType::Count) ? std::string(actorTypeNames[type])
                                                         : std::to_string(type);
}

// The columns of one line after name and type: at / turn / scale, or the raw matrix.
std::vector<std::string> PlacementColumns(const ActorSaveData& record) {
    Matrix matrix;
    std::memcpy(matrix.m, record.localMatrix, sizeof(matrix.m));
    if (const auto placement = FindPlacement(matrix)) {
        const Vector3 &p = placement->position, &r = placement->rotation, &s = placement->scale;
        // With no precision given, fmt prints the shortest digits that read back as the same
        // float, which the exact round trip relies on.
        return {fmt::format("at {} {} {}", p.x, p.y, p.z), fmt::format("turn {} {} {}", r.x, r.y, r.z),
                fmt::format("scale {} {} {}", s.x, s.y, s.z)};
    }
    return {fmt::format("matrix {}", fmt::join(record.localMatrix, " "))};
}

} // namespace

std::string FormatLevelSource(const std::vector<ActorSaveData>& records, std::vector<std::string>& notes) {
    std::vector<std::vector<std::string>> lines;
    std::vector<size_t> widths;
    for (size_t i = 0; i < records.size(); ++i) {
        const ActorSaveData& record = records[i];
        std::vector<std::string> columns = {NameToken(FieldText(record.name)), TypeToken(record.type)};
        for (std::string& column : PlacementColumns(record)) {
            columns.push_back(std::move(column));
        }
        // The last column is never padded, so a long raw matrix does not widen the others.
        widths.resize(std::max(widths.size(), columns.size()));
        // A placement line has five columns and a matrix line three, so column 2 is measured for
        // the former and left out for the latter.
        for (size_t c = 0; c + 1 < columns.size(); ++c) {
            widths[c] = std::max(widths[c], columns[c].size());
        }
        lines.push_back(std::move(columns));
        if (record.type >= static_cast<uint8_t>(ActorType::Count)) {
            notes.push_back(
                fmt::format("record {}: type {} is no actor type; the game skips it", i, record.type));
        }
        // More than 31 bytes means that no NUL was found in the field.
        if (FieldText(record.name).size() > 31) {
            notes.push_back(fmt::format("record {}: name fills all 32 bytes with no terminating NUL", i));
        }
        // The parser refuses inf and nan, so such a record would not compile again.
        if (!std::all_of(std::begin(record.localMatrix), std::end(record.localMatrix),
                         [](float value) { return std::isfinite(value); })) {
            notes.push_back(fmt::format("record {}: matrix holds a value that is not a finite number", i));
        }
    }
    std::string source = "# name  type  at x y z  turn yaw pitch roll (degrees)  scale x y z\n";
    for (const std::vector<std::string>& columns : lines) {
        std::string line;
        for (size_t c = 0; c < columns.size(); ++c) {
            line += fmt::format("{:<{}}  ", columns[c], widths[c]);
        }
        // Removes the padding after the last column. A name ending in a space keeps it, since it
        // is inside quotes.
        line.erase(line.find_last_not_of(' ') + 1);
        source += line + "\n";
    }
    return source;
}
