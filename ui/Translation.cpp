/*
 * Finds the languages on disk, holds the catalogue of the shown one and looks texts and pictures
 * up for it. ShowLanguage is the one place that loads the shown catalogue; until it has been
 * called, Tr returns the originals. Captions made by Translated call Tr each time they are
 * evaluated, so they follow a change of language. All state hangs on the engine through State(),
 * and failures end in a debug line and a fallback, not an error for the caller.
 */
#include "ui/Translation.h"

#include "base/Debug.h"
#include "base/LanguageCode.h"
#include "base/MessageCatalogue.h"
#include "base/TextLines.h"
#include "base/Utf8Path.h"
#include "base/WholeFile.h"
#include "engine/EngineState.h"
#include "ui/Gui.h"
#include "ui/Language.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

constexpr const char* kLanguageList = "resources/locale/LINGUAS";
constexpr size_t kMaxListBytes = 64 * 1024;
constexpr size_t kMaxCatalogueBytes = 4 * 1024 * 1024;
// Every catalogue names its language in itself under this text.
constexpr std::string_view kNameContext = "language name";
// Both the lookup key for a language's name and the fallback name of the game's own language.
constexpr std::string_view kOwnLanguageName = NC_("language name", "日本語");

constexpr std::string_view kSpriteFolder = "resources/sprites/";
// Bare file names, since LocalisedPicture compares them after cutting off kSpriteFolder. A picture
// listed here needs a copy in the folder of each other language.
constexpr std::string_view kWordedPictures[] = {"guid.png",       "level-board.png", "clear.png",
                                                "new-record.png", "times-up.png",    "congratulation.png"};

struct Translations {
    std::string shown{kOwnLanguage};
    std::optional<MessageCatalogue> catalogue;
    // Needed because an empty catalogue may also mean that loading failed. The game's own language
    // is shown from the start without a catalogue, so the first ShowLanguage for it must still
    // load one.
    bool catalogueRead = false; // the shown language's catalogue was looked for
    // Empty until first asked for, then kept, so the disk is searched once.
    std::optional<std::vector<LanguageChoice>> available;
    // Originals already reported as untranslated; std::less<> lets a string_view be looked up
    // without building a string.
    std::set<std::string, std::less<>> reported;
};

Translations& State() {
    return Engine().Held<Translations>();
}

std::optional<std::vector<uint8_t>> ReadBounded(const std::string& path, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    const WholeFileRead read = ReadWholeFile(Utf8Path(path), bytes, maxBytes);
    if (read != WholeFileRead::Done) {
        // A file that cannot be opened passes silently, because only the caller knows whether it
        // had to be there.
        if (read != WholeFileRead::CannotOpen) {
            DebugPrint("[ Translation ] {}: {}\n", path, WholeFileReadProblem(read));
        }
        return std::nullopt;
    }
    return bytes;
}

std::optional<MessageCatalogue> LoadCatalogue(std::string_view code) {
    const std::string path = fmt::format("resources/locale/{}/pibo.mo", code);
    const std::optional<std::vector<uint8_t>> bytes = ReadBounded(path, kMaxCatalogueBytes);
    if (!bytes) {
        // The game's own language can do without a file, so its absence is not worth a line. A
        // file that is there but does not parse is reported for any language.
        if (code != kOwnLanguage) {
            DebugPrint("[ Translation ] {}: no catalogue\n", path);
        }
        return std::nullopt;
    }
    std::string error;
    std::optional<MessageCatalogue> catalogue = MessageCatalogue::Parse(*bytes, error);
    if (!catalogue) {
        DebugPrint("[ Translation ] {}: {}\n", path, error);
    }
    return catalogue;
}

// The codes the list names, in its order: blank-separated, "#" starting a comment line.
std::vector<std::string> ListedCodes() {
    std::vector<std::string> codes;
    const std::optional<std::vector<uint8_t>> bytes = ReadBounded(kLanguageList, kMaxListBytes);
    if (!bytes) {
        return codes;
    }
    // The view points into bytes, which must stay alive while the lines are read.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    for (std::string_view line : ContentLines(text)) {
        while (!line.empty()) {
            // Cuts one code off the front per round: "en fr" gives "en" and leaves "fr". With no
            // blank left the code is the whole rest, and the line ends up empty.
            const std::string_view code = line.substr(0, line.find_first_of(" \t"));
            line = Trimmed(line.substr(code.size()));
            if (IsLanguageCode(code)) {
                codes.emplace_back(code);
            } else {
                DebugPrint("[ Translation ] {}: \"{}\" is not a language code\n", kLanguageList, code);
            }
        }
    }
    return codes;
}

std::vector<LanguageChoice> FindLanguages() {
    std::vector<LanguageChoice> languages;
    const std::optional<MessageCatalogue> own = LoadCatalogue(kOwnLanguage);
    const std::string* ownName = own ? own->Find(kNameContext, kOwnLanguageName) : nullptr;
    // Added whether or not its catalogue loaded, so the list is never empty and the game's own
    // language stays first.
    languages.push_back({std::string(kOwnLanguage), ownName ? *ownName : std::string(kOwnLanguageName)});
    for (const std::string& code : ListedCodes()) {
        // Skips the game's own code and repeated ones, so each code appears once.
        if (code == kOwnLanguage ||
            std::any_of(languages.begin(), languages.end(),
                        [&](const LanguageChoice& known) { return known.code == code; })) {
            continue;
        }
        // Loaded just to prove it reads and to fetch the name, then dropped; ShowLanguage loads it
        // again when the language is chosen.
        const std::optional<MessageCatalogue> catalogue = LoadCatalogue(code);
        const std::string* name = catalogue ? catalogue->Find(kNameContext, kOwnLanguageName) : nullptr;
        if (name == nullptr) {
            if (catalogue) {
                DebugPrint("[ Translation ] {}: the catalogue does not name its language\n", code);
            }
            continue;
        }
        languages.push_back({code, *name});
    }
    return languages;
}

std::string TranslationOrOriginal(const std::string* translation, std::string_view original) {
    if (translation != nullptr) {
        return *translation;
    }
    // The game's own texts need no catalogue; one that is there names every text, though.
    Translations& state = State();
    // Silent while the game's own language runs without a catalogue, as every lookup would miss
    // then. Otherwise each text is reported once per language shown.
    if ((state.shown != kOwnLanguage || state.catalogue) && !state.reported.contains(original)) {
        state.reported.emplace(original);
        DebugPrint("[ Translation ] {}: no translation of \"{}\"\n", state.shown, original);
    }
    return std::string(original);
}

} // namespace

const std::vector<LanguageChoice>& AvailableLanguages() {
    Translations& state = State();
    if (!state.available) {
        // Later calls return this same stored list, so the reference handed out stays good as long
        // as the state does.
        state.available = FindLanguages();
    }
    return *state.available;
}

std::vector<std::string> AvailableLanguageCodes() {
    std::vector<std::string> codes;
    for (const LanguageChoice& language : AvailableLanguages()) {
        codes.push_back(language.code);
    }
    return codes;
}

const std::string& ShownLanguage() {
    return State().shown;
}

bool ShowLanguage(std::string_view code) {
    const std::vector<LanguageChoice>& languages = AvailableLanguages();
    if (std::none_of(languages.begin(), languages.end(),
                     [&](const LanguageChoice& language) { return language.code == code; })) {
        return false;
    }
    Translations& state = State();
    // Showing the current language again neither reloads its file nor disturbs the widgets.
    if (state.shown == code && state.catalogueRead) {
        return true;
    }
    state.shown = std::string(code);
    // May come back empty, for instance for the game's own language without a file; the switch
    // still counts, and texts fall back to their originals.
    state.catalogue = LoadCatalogue(code);
    state.catalogueRead = true;
    state.reported.clear();
    // Must come after the new catalogue is in place, so that a text looked up during the event is
    // already in the new language.
    ForEachObject([](GameObject* object) {
        if (auto* gui = dynamic_cast<Gui*>(object)) {
            gui->EventLanguageChanged();
        }
    });
    return true;
}

std::string LocalisedPicture(std::string_view path) {
    const std::string& shown = ShownLanguage();
    if (shown == kOwnLanguage || !path.starts_with(kSpriteFolder)) {
        return std::string(path);
    }
    const std::string_view name = path.substr(kSpriteFolder.size());
    if (std::find(std::begin(kWordedPictures), std::end(kWordedPictures), name) ==
        std::end(kWordedPictures)) {
        return std::string(path);
    }
    // Only builds the path and does not check that the file exists.
    return fmt::format("{}{}/{}", kSpriteFolder, shown, name);
}

std::string Tr(std::string_view original) {
    // A hotspot's blank caption has nothing to translate.
    if (original.find_first_not_of(' ') == std::string_view::npos) {
        return std::string(original);
    }
    const std::optional<MessageCatalogue>& catalogue = State().catalogue;
    // A missing catalogue and a missing entry both arrive as null and share one fallback.
    return TranslationOrOriginal(catalogue ? catalogue->Find(original) : nullptr, original);
}

std::string TrFormatArgs(std::string_view original, fmt::format_args args) {
    const std::string translation = Tr(original);
    try {
        // The pattern is known only at run time, so a bad placeholder shows up as an exception
        // here. A translation asking for "{1}" when one value is given throws, and the original is
        // formatted instead.
        return fmt::vformat(translation, args);
    } catch (const fmt::format_error& error) {
        DebugPrint("[ Translation ] {}: \"{}\" does not take the values of \"{}\": {}\n", ShownLanguage(),
                   translation, original, error.what());
    }
    try {
        return fmt::vformat(original, args);
    } catch (const fmt::format_error&) {
        // The last resort shows the original with its placeholders unfilled.
        return std::string(original);
    }
}
