#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Every text the game shows is a Shift-JIS (code page 932) byte string. Source files hold texts in
// UTF-8; they are converted once, here. Numbers must be formatted into the UTF-8 text before the
// conversion: Shift-JIS trail bytes include '{' and '}' ("ボ" is 0x83 0x7B).

// The Shift-JIS bytes of a UTF-8 text. A character code page 932 cannot hold becomes '?'
// (with a debug text); invalid UTF-8 bytes become '?' too.
std::string Sjis(std::string_view utf8);

// The UTF-8 form of a Shift-JIS text, for debug output and tests; undecodable bytes become '?'.
std::string Utf8FromSjis(std::string_view sjis);

// First byte of a two-byte character.
constexpr bool IsShiftJisLeadByte(uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The Unicode code point of one character code: a single byte, or (lead << 8) | trail.
// 0 when code page 932 assigns nothing to it.
char32_t UnicodeFromSjisCode(uint32_t code);
