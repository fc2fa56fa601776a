#include "platform/Cp932.h"

#include "platform/Utf8Sequences.h"

#include <algorithm>
#include <windows.h>

namespace {

constexpr UINT kCp932 = 932;

// One character at a time, so that a character the code page lacks becomes one '?' and the rest
// still converts, as the other platforms' converter does. False for a character that does not convert.
bool ToWide(UINT codePage, std::string_view character, std::wstring& wide) {
    wchar_t units[4];
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, character.data(),
                                           static_cast<int>(character.size()), units, 4);
    if (length <= 0) {
        return false;
    }
    wide.assign(units, static_cast<size_t>(length));
    return true;
}

bool FromWide(UINT codePage, const std::wstring& wide, std::string& out) {
    char bytes[8];
    BOOL usedDefault = FALSE;
    // The best-fit mapping would turn a missing character into a look-alike; it must become '?'.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), bytes, sizeof(bytes),
                            nullptr, codePage == CP_UTF8 ? nullptr : &usedDefault);
    if (length <= 0 || usedDefault) {
        return false;
    }
    out.append(bytes, static_cast<size_t>(length));
    return true;
}

bool Convert(UINT from, UINT to, std::string_view input, size_t (*sequenceLength)(uint8_t),
             std::string& output, size_t& replaced) {
    output.clear();
    replaced = 0;
    std::wstring wide;
    while (!input.empty()) {
        const size_t length = std::min(input.size(), sequenceLength(static_cast<uint8_t>(input.front())));
        if (!ToWide(from, input.substr(0, length), wide) || !FromWide(to, wide, output)) {
            output.push_back('?');
            ++replaced;
        }
        input.remove_prefix(length);
    }
    return true;
}

} // namespace

bool Cp932FromUtf8(std::string_view utf8, std::string& sjis, size_t& replaced) {
    return Convert(CP_UTF8, kCp932, utf8, Utf8SequenceLength, sjis, replaced);
}

bool Utf8FromCp932(std::string_view sjis, std::string& utf8, size_t& replaced) {
    return Convert(kCp932, CP_UTF8, sjis, SjisSequenceLength, utf8, replaced);
}
