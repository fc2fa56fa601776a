/*
 * Converts whole texts between UTF-8 and Shift-JIS through the CP932 converters, and decodes
 * single character codes by the same route. If a converter reports failure, the text functions
 * return their input bytes unchanged.
 */
#include "platform/ShiftJis.h"

#include "base/Debug.h"
#include "platform/Cp932.h"
#include "platform/Utf8Sequences.h"

std::string Sjis(std::string_view utf8) {
    std::string sjis;
    size_t replaced = 0;
    if (!Cp932FromUtf8(utf8, sjis, replaced)) {
        DebugPrint("[ ShiftJis ] no CP932 converter\n");
        return std::string(utf8);
    }
    if (replaced > 0) {
        DebugPrint("[ ShiftJis ] {} character(s) of \"{}\" have no Shift-JIS code\n", replaced, utf8);
    }
    return sjis;
}

std::string Utf8FromSjis(std::string_view sjis) {
    std::string utf8;
    size_t replaced = 0;
    if (!Utf8FromCp932(sjis, utf8, replaced)) {
        return std::string(sjis);
    }
    return utf8;
}

char32_t UnicodeFromSjisCode(uint32_t code) {
    if (code > 0xFFFF) {
        return 0;
    }
    std::string bytes;
    // The lead byte goes first: 0x837B becomes 0x83 0x7B, while a code up to 0xFF is one byte.
    if (code > 0xFF) {
        bytes += static_cast<char>(code >> 8);
    }
    bytes += static_cast<char>(code & 0xFF);
    std::string utf8;
    size_t replaced = 0;
    // Exactly one character, or the code was two characters rather than one.
    if (!Utf8FromCp932(bytes, utf8, replaced) || replaced > 0 || utf8.empty() ||
        Utf8SequenceLength(static_cast<uint8_t>(utf8[0])) != utf8.size()) {
        return 0;
    }
    // One character's UTF-8 back to its code point.
    const auto byte = [&utf8](size_t i) { return static_cast<char32_t>(static_cast<uint8_t>(utf8[i])); };
    // Drops the marker bits and joins the rest: E3 83 9C gives 0x3000 | 0xC0 | 0x1C, which is
    // U+30DC. Code page 932 has no characters beyond U+FFFF, so four bytes count as unassigned.
    switch (utf8.size()) {
    case 1:
        return byte(0);
    case 2:
        return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
        return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
        return 0;
    }
}
