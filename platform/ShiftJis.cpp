#include "platform/ShiftJis.h"

#include "base/Debug.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iconv.h>

namespace {

// Length of the UTF-8 sequence its first byte announces (1 for a stray byte).
size_t Utf8SequenceLength(uint8_t lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}

size_t SjisSequenceLength(uint8_t lead) {
    return IsShiftJisLeadByte(lead) ? 2 : 1;
}

// Converts with glibc's iconv; an input character it cannot take (of the length skip says) becomes
// '?' in the output. Returns false when the conversion cannot be opened at all.
bool Convert(const char* to, const char* from, std::string_view input,
             const std::function<size_t(uint8_t)>& skip, std::string& output, size_t& replaced) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    output.clear();
    replaced = 0;
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, out);
        if (result != static_cast<size_t>(-1) || errno == E2BIG) {
            continue;
        }
        // EILSEQ (no mapping or malformed) or EINVAL (cut short at the end): replace and go on.
        const size_t length = std::min(inLeft, skip(static_cast<uint8_t>(*in)));
        in += length;
        inLeft -= length;
        output.push_back('?');
        ++replaced;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return true;
}

} // namespace

std::string Sjis(std::string_view utf8) {
    std::string sjis;
    size_t replaced = 0;
    if (!Convert("CP932", "UTF-8", utf8, Utf8SequenceLength, sjis, replaced)) {
        DebugPrint("[ ShiftJis ] no CP932 converter: {}\n", std::strerror(errno));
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
    if (!Convert("UTF-8", "CP932", sjis, SjisSequenceLength, utf8, replaced)) {
        return std::string(sjis);
    }
    return utf8;
}

char32_t UnicodeFromSjisCode(uint32_t code) {
    char bytes[2];
    size_t length = 0;
    if (code > 0xFF) {
        bytes[length++] = static_cast<char>(code >> 8);
    }
    bytes[length++] = static_cast<char>(code & 0xFF);
    if (code > 0xFFFF) {
        return 0;
    }
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return 0;
    }
    char* in = bytes;
    size_t inLeft = length;
    uint8_t out[8] = {};
    char* outPointer = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof(out);
    const size_t result = iconv(cd, &in, &inLeft, &outPointer, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1) || inLeft != 0 || sizeof(out) - outLeft != 4) {
        return 0;
    }
    return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
}
