#pragma once
#include <algorithm>
#include <cstring>
#include <string_view>

// Text fields of the records are fixed byte arrays holding a NUL-terminated byte string (kept as
// bytes, Shift-JIS included). A field read from a file may lack the NUL: it is then read as all of
// its bytes, never past the field.
template <size_t N> std::string_view FieldText(const char (&field)[N]) {
    const void* end = std::memchr(field, '\0', N);
    return std::string_view(field, end ? static_cast<const char*>(end) - field : N);
}

// Stores `text` cut to N - 1 bytes, NUL-terminated, the rest of the field zeroed.
template <size_t N> void SetFieldText(char (&field)[N], std::string_view text) {
    const size_t length = std::min(text.size(), N - 1);
    std::fill_n(field, N, '\0');
    std::copy_n(text.data(), length, field);
}
