#include "platform/Cp932.h"

#include "platform/Utf8Sequences.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iconv.h>

namespace {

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

bool Cp932FromUtf8(std::string_view utf8, std::string& sjis, size_t& replaced) {
    return Convert("CP932", "UTF-8", utf8, Utf8SequenceLength, sjis, replaced);
}

bool Utf8FromCp932(std::string_view sjis, std::string& utf8, size_t& replaced) {
    return Convert("UTF-8", "CP932", sjis, SjisSequenceLength, utf8, replaced);
}
