#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The code page 932 converters of the operating system; posix/ and windows/ each hold one. A character
// that cannot be converted becomes '?' and is counted in `replaced`; false when no converter exists.
bool Cp932FromUtf8(std::string_view utf8, std::string& sjis, size_t& replaced);
bool Utf8FromCp932(std::string_view sjis, std::string& utf8, size_t& replaced);
