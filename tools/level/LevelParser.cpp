/*
 * Turns level source text into actor records. ParseLevelSource cuts the text into lines, Tokenize
 * splits a line, and ReadActor checks name and type before ReadPlacement builds the matrix. A
 * helper that meets a fault throws LineError, which the line loop catches, so a bad line costs one
 * message and parsing goes on with the next. The rules for start and goal span lines and are kept
 * by the loop itself.
 */
#include "tools/level/LevelParser.h"

#include "storage/ActorType.h"
#include "storage/ContentCatalog.h"
#include "storage/FixedText.h"
#include "storage/HexDigit.h"
#include "tools/level/Placement.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <optional>

namespace {

// `quoted` lets later steps tell text from syntax: a bare - means no name, while a quoted one is a
// name of one dash.
struct Token {
    std::string text;
    bool quoted = false;
};

// Thrown at the first fault of a line; becomes one "file:line: reason" entry.
struct LineError {
    std::string reason;
};

// Counting '\r' as space lets files with CRLF line ends parse like the others, since lines are cut
// at '\n' alone.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Expects `at` on the opening quote and leaves it just past the closing one, where Tokenize
// carries on.
Token ReadQuoted(std::string_view line, size_t& at) {
    Token token{"", true};
    for (++at; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            ++at;
            if (at < line.size() && !IsSpace(line[at])) {
                throw LineError{"a quoted name must be followed by a space"};
            }
            return token;
        }
        if (c != '\\') {
            token.text += c;
            continue;
        }
        // A backslash at the very end of the line has nothing to escape, so it is reported as a
        // missing closing quote.
        if (at + 1 >= line.size()) {
            break;
        }
        const char escaped = line[++at];
        if (escaped == '"' || escaped == '\\') {
            token.text += escaped;
        } else if (escaped == 'x' && at + 2 < line.size() && HexDigitValue(line[at + 1]) >= 0 &&
                   HexDigitValue(line[at + 2]) >= 0) {
            // Exactly two digits are read, so \x41 gives 4 * 16 + 1 = 65 and a digit after it is
            // ordinary text. Skipping 2 lands on the second digit, and the loop steps past it.
            token.text += static_cast<char>(HexDigitValue(line[at + 1]) * 16 + HexDigitValue(line[at + 2]));
            at += 2;
        } else {
            throw LineError{fmt::format("unknown escape '\\{}' in a quoted name", escaped)};
        }
    }
    throw LineError{"quoted name has no closing '\"'"};
}

std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t at = 0;
    while (true) {
        while (at < line.size() && IsSpace(line[at])) {
            ++at;
        }
        // A '#' starts a comment only where a token could begin; box#1 is a single token.
        if (at >= line.size() || line[at] == '#') {
            return tokens;
        }
        if (line[at] == '"') {
            tokens.push_back(ReadQuoted(line, at));
            continue;
        }
        const size_t start = at;
        while (at < line.size() && !IsSpace(line[at])) {
            ++at;
        }
        tokens.push_back({std::string(line.substr(start, at - start)), false});
    }
}

// The whole token must be one finite number: 1.5x leaves text unread, 1e99 overflows a float, and
// inf or nan parse but are refused. A leading + is not accepted by from_chars.
float Number(const Token& token) {
    const std::string& text = token.text;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (token.quoted || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw LineError{fmt::format("malformed number '{}'", text)};
    }
    return value;
}

// Reads `count` numbers after the keyword at tokens[at].
std::vector<float> Numbers(const std::vector<Token>& tokens, size_t& at, size_t count) {
    const std::string& keyword = tokens[at].text;
    std::vector<float> values;
    // Leaves `at` on the token after the last number, ready for the next keyword: with the keyword
    // at index 2 and three numbers, it ends at 6.
    for (++at; values.size() < count; ++at) {
        if (at >= tokens.size()) {
            throw LineError{fmt::format("'{}' needs {} numbers", keyword, count)};
        }
        values.push_back(Number(tokens[at]));
    }
    return values;
}

// Reads the keywords from `at` to the end of the line, in any order. Those not given keep the
// defaults of Placement, so a line with just name and type is valid.
Matrix ReadPlacement(const std::vector<Token>& tokens, size_t at) {
    Placement placement;
    std::optional<Matrix> matrix;
    std::vector<std::string> seen;
    while (at < tokens.size()) {
        // A quoted word becomes empty text, which matches no keyword and so ends in the refusal
        // below.
        const std::string keyword = tokens[at].quoted ? "" : tokens[at].text;
        if (std::find(seen.begin(), seen.end(), keyword) != seen.end()) {
            throw LineError{fmt::format("'{}' given twice", keyword)};
        }
        if (keyword == "at" || keyword == "turn" || keyword == "scale") {
            const std::vector<float> v = Numbers(tokens, at, 3);
            Vector3& target = keyword == "at"     ? placement.position
                              : keyword == "turn" ? placement.rotation
                                                  : placement.scale;
            target = {v[0], v[1], v[2]};
        } else if (keyword == "matrix") {
            const std::vector<float> v = Numbers(tokens, at, 16);
            matrix = Matrix(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                            v[13], v[14], v[15]);
        } else {
            throw LineError{
                fmt::format("unexpected '{}' (expected at, turn, scale or matrix)", tokens[at].text)};
        }
        seen.push_back(keyword);
    }
    // Tested after the loop so that the clash is found whichever keyword came first.
    if (matrix && seen.size() > 1) {
        throw LineError{"'matrix' cannot be combined with at, turn or scale"};
    }
    return matrix ? *matrix : PlacementMatrix(placement);
}

bool InCatalog(const ContentCatalog& catalog, std::string_view id) {
    for (const PiboActorPatternDataByte& pattern : catalog.patterns) {
        if (FieldText(pattern.id) == id) {
            return true;
        }
    }
    return false;
}

// Needs at least one token; ParseLevelSource skips empty lines before calling it.
ActorSaveData ReadActor(const std::vector<Token>& tokens, const ContentCatalog& catalog) {
    const Token& nameToken = tokens[0];
    const std::string name = (!nameToken.quoted && nameToken.text == "-") ? "" : nameToken.text;
    // The length is counted after escapes are decoded, in bytes and not characters. Stopping at 31
    // leaves room for the terminating NUL in the 32-byte field.
    if (name.size() > 31) {
        throw LineError{fmt::format("name '{}' is {} bytes long; at most 31 fit", name, name.size())};
    }
    // An \x00 escape can put a NUL here, which would cut the name short in its field.
    if (name.find('\0') != std::string::npos) {
        throw LineError{"name holds a NUL byte"};
    }
    if (tokens.size() < 2) {
        throw LineError{"actor type missing"};
    }
    const std::optional<ActorType> type = ActorTypeFromName(tokens[1].quoted ? "" : tokens[1].text);
    if (!type) {
        throw LineError{fmt::format("unknown actor type '{}'", tokens[1].text)};
    }
    // Boxes and models take their look from the catalogue; the other kinds ignore the name.
    if ((type == ActorType::CUBE || type == ActorType::X_MODEL) && !InCatalog(catalog, name)) {
        throw LineError{fmt::format("unknown catalogue id '{}'", name)};
    }
    ActorSaveData record{};
    SetFieldText(record.name, name);
    record.type = static_cast<uint8_t>(*type);
    const Matrix matrix = ReadPlacement(tokens, 2);
    std::memcpy(record.localMatrix, matrix.m, sizeof(record.localMatrix));
    return record;
}

} // namespace

ParsedLevel ParseLevelSource(std::string_view text, std::string_view fileName,
                             const ContentCatalog& catalog) {
    ParsedLevel level;
    size_t lineNumber = 0;
    // Zero means not seen yet, which works because lines are numbered from 1.
    size_t startLine = 0;
    size_t goalLine = 0;
    auto refuse = [&](size_t line, std::string_view reason) {
        level.errors.push_back(fmt::format("{}:{}: {}", fileName, line, reason));
    };
    while (!text.empty()) {
        // Without a newline, find returns npos and the minimum takes the rest of the text as the
        // last line. The second minimum keeps remove_prefix, which must not pass the end, within
        // bounds there.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        try {
            const std::vector<Token> tokens = Tokenize(line);
            if (tokens.empty()) {
                continue;
            }
            const ActorSaveData record = ReadActor(tokens, catalog);
            for (auto [kind, first] : {std::pair{ActorType::START_POINT, &startLine},
                                       std::pair{ActorType::GOAL_POINT, &goalLine}}) {
                // A second start or goal is thrown out before it is stored, and the line number of
                // the first stays in place. A start line refused earlier by ReadActor does not
                // count, so the level may also be reported as having none.
                if (record.type == static_cast<uint8_t>(kind) && *first != 0) {
                    throw LineError{fmt::format("second {}; the first is on line {}",
                                                actorTypeNames[static_cast<size_t>(kind)], *first)};
                }
                if (record.type == static_cast<uint8_t>(kind)) {
                    *first = lineNumber;
                }
            }
            level.records.push_back(record);
        } catch (const LineError& error) {
            refuse(lineNumber, error.reason);
        }
    }
    lineNumber = std::max<size_t>(lineNumber, 1);
    if (startLine == 0) {
        refuse(lineNumber, "level has no START_POINT");
    }
    if (goalLine == 0) {
        refuse(lineNumber, "level has no GOAL_POINT");
    }
    return level;
}
