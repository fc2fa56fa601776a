/*
 * Turns effect text into complete GLSL programs, one vertex and one fragment text per technique. A
 * single pass over the lines handles directives and copies other lines into the currently open
 * section. Programs are assembled only after the last line, when parameters, shared code and
 * stages are all known. Line numbers of the effect text are carried along, so both parse errors
 * and GLSL compile errors can point into it. The first error ends parsing and gives an empty
 * result.
 */
#include "render/EffectSource.h"

#include "platform/ShaderInterface.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>

namespace {

// Name given to the effect's own vertex main, leaving main itself free for the wrapper that
// Assemble appends.
constexpr std::string_view kVertexEntry = "effect_VertexMain";

struct KindName {
    std::string_view word;
    EffectParamKind kind;
    std::string_view glsl;
};

// Read in both directions: ParseParam looks up the file's word to get the kind, GlslType looks up
// the kind to get the GLSL type. A new kind needs a row here, or GlslType falls back to float for
// it.
constexpr KindName kKinds[] = {
    {"matrix", EffectParamKind::Matrix, "mat4"},
    {"vector", EffectParamKind::Vector, "vec4"},
    {"float", EffectParamKind::Float, "float"},
    {"int", EffectParamKind::Int, "int"},
    {"bool", EffectParamKind::Bool, "bool"},
    {"texture2d", EffectParamKind::Texture2D, "sampler2D"},
    {"texturecube", EffectParamKind::TextureCube, "samplerCube"},
};

std::string_view GlslType(EffectParamKind kind) {
    for (const KindName& k : kKinds) {
        if (k.kind == kind) {
            return k.glsl;
        }
    }
    return "float";
}

// The cast matters because the character functions are undefined for negative values, which bytes
// of non-ASCII text have where char is signed.
bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentifier(std::string_view word) {
    return !word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])) &&
           std::all_of(word.begin(), word.end(), IsIdentifierChar);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// The words are views into the given text and stay valid only as long as it does. Runs of white
// space count as one separator, so "@param  float x = 1" gives five words.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
        }
        const size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
        }
        if (i > start) {
            words.push_back(s.substr(start, i - start));
        }
    }
    return words;
}

// Renames the identifier `main` so the generated entry point can wrap the effect's own.
std::string RenameMain(const std::string& code) {
    std::string out;
    size_t i = 0;
    while (i < code.size()) {
        const size_t found = code.find("main", i);
        if (found == std::string::npos) {
            out.append(code, i);
            break;
        }
        // Only a whole identifier is renamed: "void main()" becomes "void effect_VertexMain()",
        // while "domain" and "mainColor" have an identifier character next to the match and are
        // copied as they are. The text is not parsed, so a lone "main" in a comment is renamed
        // too.
        const bool before = found > 0 && IsIdentifierChar(code[found - 1]);
        const bool after = found + 4 < code.size() && IsIdentifierChar(code[found + 4]);
        out.append(code, i, found - i);
        out.append(before || after ? std::string_view("main") : kVertexEntry);
        i = found + 4;
    }
    return out;
}

// A block of GLSL with the line number, counted from 1, at which it starts in the effect text.
struct Section {
    int firstLine = 0;
    std::string code;
};

// The stages are optional so that a missing stage can be told from one that was given but is
// empty, and a repeated one can be refused.
struct TechniqueSections {
    std::string name;
    int line = 0;
    std::optional<Section> vertex;
    std::optional<Section> fragment;
};

// Fills param.initial from the words after the equals sign. A matrix needs exactly 16 values and a
// texture takes none. A vector may give fewer than four and the rest keep their zeros: "1 2"
// yields 1, 2, 0, 0.
bool ParseInitial(const std::vector<std::string_view>& values, EffectParamDecl& param, std::string& reason) {
    const size_t limit = param.kind == EffectParamKind::Matrix   ? 16
                         : param.kind == EffectParamKind::Vector ? 4
                         : IsTextureKind(param.kind)             ? 0
                                                                 : 1;
    if (values.size() > limit || (param.kind == EffectParamKind::Matrix && values.size() != 16)) {
        reason = fmt::format("wrong number of initial values for {}", param.name);
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string_view v = values[i];
        if (param.kind == EffectParamKind::Bool) {
            if (v != "true" && v != "false") {
                reason = fmt::format("bool {} takes true or false", param.name);
                return false;
            }
            param.initial[0] = v == "true" ? 1.0f : 0.0f;
            continue;
        }
        if (param.kind == EffectParamKind::Int) {
            int value = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
            // The whole word must be used up: for "3.5" the conversion stops at the point and the
            // word is refused. A value too large for int is refused through ec.
            if (ec != std::errc() || end != v.data() + v.size()) {
                reason = fmt::format("bad integer '{}'", v);
                return false;
            }
            param.initial[0] = float(value);
            continue;
        }
        float value = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        // The same full-length check refuses GLSL-style numbers such as "1.0f", where the f is
        // left over.
        if (ec != std::errc() || end != v.data() + v.size()) {
            reason = fmt::format("bad number '{}'", v);
            return false;
        }
        param.initial[i] = value;
    }
    return true;
}

// Handles one @param line, with words[0] being the directive itself. The declaration is appended
// only after all checks have passed, so a failure leaves params unchanged.
bool ParseParam(const std::vector<std::string_view>& words, std::vector<EffectParamDecl>& params,
                std::string& reason) {
    if (words.size() < 3) {
        reason = "@param needs a kind and a name";
        return false;
    }
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&](const KindName& k) { return k.word == words[1]; });
    if (kind == std::end(kKinds)) {
        reason = fmt::format("unknown parameter kind '{}'", words[1]);
        return false;
    }
    EffectParamDecl param;
    param.kind = kind->kind;
    param.name = std::string(words[2]);
    // The name is pasted into GLSL as a uniform, so it must be an identifier. The refused prefixes
    // belong to the device uniforms, the vertex attributes and GLSL's built-in names, with which
    // it could collide.
    if (!IsIdentifier(param.name) || param.name.starts_with("device_") || param.name.starts_with("in_") ||
        param.name.starts_with("gl_")) {
        reason = fmt::format("'{}' cannot name a parameter", param.name);
        return false;
    }
    if (std::any_of(params.begin(), params.end(), [&](const auto& p) { return p.name == param.name; })) {
        reason = fmt::format("parameter {} declared twice", param.name);
        return false;
    }
    // A matrix without initial values starts as the identity; other kinds start at zero.
    if (param.kind == EffectParamKind::Matrix) {
        param.initial = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    }
    if (words.size() > 3) {
        // The equals sign has to be a word of its own with at least one value after it. "x=1"
        // without spaces already failed above, because it is not an identifier.
        if (words[3] != "=" || words.size() == 4) {
            reason = "expected '= value...' after the parameter name";
            return false;
        }
        if (!ParseInitial({words.begin() + 4, words.end()}, param, reason)) {
            return false;
        }
    }
    params.push_back(std::move(param));
    return true;
}

// Declares what stage code may use without declaring it. The version line has to come first in a
// GLSL program, and attributes exist only in the vertex stage. Their fixed locations come from the
// shared constants.
std::string Preamble(const std::vector<EffectParamDecl>& params, bool vertexStage) {
    std::string text = "#version 330 core\n";
    for (const EffectParamDecl& p : params) {
        text += fmt::format("uniform {} {};\n", GlslType(p.kind), p.name);
    }
    text += fmt::format("uniform sampler2D {};\n", kUniformTexture0);
    for (const char* name : {kUniformMaterialDiffuse, kUniformMaterialAmbient, kUniformMaterialSpecular,
                             kUniformMaterialEmissive}) {
        text += fmt::format("uniform vec4 {};\n", name);
    }
    text += fmt::format("uniform float {};\n", kUniformMaterialPower);
    if (vertexStage) {
        text += fmt::format("layout(location = {}) in vec3 in_Position;\n", kAttributePosition);
        text += fmt::format("layout(location = {}) in vec3 in_Normal;\n", kAttributeNormal);
        text += fmt::format("layout(location = {}) in vec2 in_TexCoord;\n", kAttributeTexCoord);
    }
    return text;
}

std::string Assemble(const std::vector<EffectParamDecl>& params, const Section& common, const Section& stage,
                     bool vertexStage) {
    std::string text = Preamble(params, vertexStage);
    text += fmt::format("#line {}\n{}", common.firstLine, common.code);
    text += fmt::format("#line {}\n{}", stage.firstLine, vertexStage ? RenameMain(stage.code) : stage.code);
    // The wrapper calls the renamed main and then remaps depth: with w = 2, z = 0 becomes −2 and z
    // = 2 becomes 2. Doubled braces are how fmt writes a literal brace.
    if (vertexStage) {
        // The game's projections put depth in 0..w; OpenGL clips depth to −w..w.
        text += fmt::format("void main() {{\n    {}();\n"
                            "    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n}}\n",
                            kVertexEntry);
    }
    return text;
}

} // namespace

bool IsTextureKind(EffectParamKind kind) {
    return kind == EffectParamKind::Texture2D || kind == EffectParamKind::TextureCube;
}

std::optional<EffectSource> ParseEffectSource(std::string_view text, std::string& error) {
    enum class Where { Header, Common, Vertex, Fragment, Technique };
    // Header is left at the first @common or @technique and never entered again, so the parameter
    // list is complete before any section opens.
    Where where = Where::Header;
    EffectSource source;
    Section common;
    bool sawCommon = false;
    std::vector<TechniqueSections> techniques;
    // Section that receives plain lines, or null when none may. It can point into an element of
    // techniques, so it must not be used after that vector grows; @technique resets it right after
    // adding one.
    Section* open = nullptr;

    const auto fail = [&](int line, const std::string& reason) {
        error = fmt::format("line {}: {}", line, reason);
        return std::nullopt;
    };

    int lineNumber = 0;
    size_t pos = 0;
    // The comparison includes the end so that empty text still counts as one line. Since pos moves
    // past the line break, or past the end if there is none, the loop always finishes.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string_view trimmed = Trim(line);
        if (!trimmed.starts_with('@')) {
            // The untrimmed line is copied, blank and comment lines included; dropping one would
            // shift the numbers set by #line.
            if (open != nullptr) {
                open->code.append(line).append("\n");
            } else if (!trimmed.empty() && !trimmed.starts_with("//")) {
                return fail(lineNumber, "code outside @common, @vertex or @fragment");
            }
            continue;
        }
        const std::vector<std::string_view> words = Words(trimmed);
        // A first word exists here because the trimmed line starts with '@'.
        const std::string_view directive = words[0];
        std::string reason;
        if (directive == "@param") {
            if (where != Where::Header) {
                return fail(lineNumber, "@param must come before @common and the techniques");
            }
            if (!ParseParam(words, source.params, reason)) {
                return fail(lineNumber, reason);
            }
        } else if (directive == "@common") {
            if (where != Where::Header || sawCommon || words.size() != 1) {
                return fail(lineNumber, "@common stands once, alone, before the techniques");
            }
            sawCommon = true;
            where = Where::Common;
            // The section's code begins on the line after its directive; text on the directive
            // line itself is refused.
            common.firstLine = lineNumber + 1;
            open = &common;
        } else if (directive == "@technique") {
            if (words.size() != 2 || !IsIdentifier(words[1])) {
                return fail(lineNumber, "@technique needs one name");
            }
            if (std::any_of(techniques.begin(), techniques.end(),
                            [&](const auto& t) { return t.name == words[1]; })) {
                return fail(lineNumber, fmt::format("technique {} defined twice", words[1]));
            }
            techniques.push_back({std::string(words[1]), lineNumber, {}, {}});
            where = Where::Technique;
            // Until a stage opens, only blank lines, comments and directives may follow.
            open = nullptr;
        } else if (directive == "@vertex" || directive == "@fragment") {
            const bool vertex = directive == "@vertex";
            if (techniques.empty() || words.size() != 1) {
                return fail(lineNumber, fmt::format("{} belongs inside a @technique", directive));
            }
            // A stage belongs to the latest technique, and the two stages may come in either
            // order.
            std::optional<Section>& stage = vertex ? techniques.back().vertex : techniques.back().fragment;
            if (stage) {
                return fail(lineNumber, fmt::format("{} given twice", directive));
            }
            stage = Section{lineNumber + 1, {}};
            open = &*stage;
            where = vertex ? Where::Vertex : Where::Fragment;
        } else {
            return fail(lineNumber, fmt::format("unknown directive '{}'", directive));
        }
    }

    if (techniques.empty()) {
        return fail(lineNumber, "no @technique");
    }
    // Completeness can be judged only now, since a stage may come as late as the last line. The
    // error names the line of the @technique, not the end of the text. Without an @common the
    // shared section is simply empty.
    for (const TechniqueSections& t : techniques) {
        if (!t.vertex || !t.fragment) {
            return fail(t.line, fmt::format("technique {} needs @vertex and @fragment", t.name));
        }
        source.techniques.push_back({t.name, Assemble(source.params, common, *t.vertex, true),
                                     Assemble(source.params, common, *t.fragment, false)});
    }
    return source;
}
