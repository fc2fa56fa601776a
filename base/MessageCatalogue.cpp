/*
 * Turns the bytes of a compiled gettext catalogue into a hash map from original text to
 * translation. Parse settles the byte order from the first word, reads the header through a
 * bounds-checked Reader, then copies the table entries into the map, giving up at the first that
 * does not fit. Both Find overloads search that map, so the pointer they return lasts no longer
 * than the catalogue's entry.
 */
#include "base/MessageCatalogue.h"

#include <fmt/format.h>

namespace {

constexpr uint32_t kMagic = 0x950412de;
// The same four bytes reversed: reading this value little-endian means the file's words are
// big-endian.
constexpr uint32_t kSwappedMagic = 0xde120495;

class Reader {
public:
    Reader(std::span<const uint8_t> bytes, bool swapped) : bytes(bytes), swapped(swapped) {}

    // The 64-bit offset keeps sums of 32-bit file values from wrapping past the bounds check.
    std::optional<uint32_t> Word(uint64_t offset) const {
        if (offset + 4 > bytes.size()) {
            return std::nullopt;
        }
        const uint8_t* p = bytes.data() + offset;
        const uint32_t little = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
        return swapped ? __builtin_bswap32(little) : little;
    }

    // Entry `index` of a string table: its length and offset, then the text and its terminating NUL.
    std::optional<std::string_view> String(uint32_t table, uint32_t index) const {
        const uint64_t entry = table + uint64_t{index} * 8;
        const std::optional<uint32_t> length = Word(entry);
        const std::optional<uint32_t> offset = Word(entry + 4);
        // The + 1 counts the NUL: 5 characters at offset 100 need 106 bytes. This test must come
        // before the NUL is read.
        if (!length || !offset || uint64_t{*offset} + *length + 1 > bytes.size() ||
            bytes[*offset + *length] != 0) {
            return std::nullopt;
        }
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + *offset, *length);
    }

private:
    std::span<const uint8_t> bytes;
    bool swapped;
};

// Plural forms are separated by NULs, so "file\0files" gives "file"; without a NUL, find gives
// npos and the whole text stays.
std::string_view FirstForm(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

} // namespace

std::optional<MessageCatalogue> MessageCatalogue::Parse(std::span<const uint8_t> bytes, std::string& error) {
    const std::optional<uint32_t> magic = Reader(bytes, false).Word(0);
    if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) {
        error = "not a message catalogue";
        return std::nullopt;
    }
    const Reader reader(bytes, *magic == kSwappedMagic);
    const std::optional<uint32_t> revision = reader.Word(4);
    const std::optional<uint32_t> count = reader.Word(8);
    const std::optional<uint32_t> originals = reader.Word(12);
    const std::optional<uint32_t> translated = reader.Word(16);
    if (!revision || !count || !originals || !translated) {
        error = "cut short in the header";
        return std::nullopt;
    }
    // The upper 16 bits are the major revision: 0 and 1 pass with any minor number, 0x00020000 is
    // refused.
    if (*revision >> 16 > 1) {
        error = "of an unknown revision";
        return std::nullopt;
    }
    MessageCatalogue catalogue;
    for (uint32_t i = 0; i < *count; ++i) {
        const std::optional<std::string_view> original = reader.String(*originals, i);
        const std::optional<std::string_view> translation = reader.String(*translated, i);
        if (!original || !translation) {
            error = "an entry lies outside the file";
            return std::nullopt;
        }
        // The empty original is the catalogue's own header.
        if (original->empty()) {
            continue;
        }
        const std::string_view text = FirstForm(*translation);
        if (!text.empty()) {
            // emplace keeps the first translation when an original occurs twice.
            catalogue.translations.emplace(FirstForm(*original), text);
        }
    }
    return catalogue;
}

const std::string* MessageCatalogue::Find(std::string_view original) const {
    const auto found = translations.find(std::string(original));
    return found == translations.end() ? nullptr : &found->second;
}

const std::string* MessageCatalogue::Find(std::string_view context, std::string_view original) const {
    // gettext stores a context and its original as one key joined by byte 4, which Parse keeps as
    // it is.
    return Find(fmt::format("{}\x04{}", context, original));
}
