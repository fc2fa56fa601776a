#pragma once
#include "platform/ShiftJis.h"

#include <cstddef>
#include <cstdint>

// How many bytes a character takes, told by its first byte: a converter that meets a byte it cannot
// convert skips the whole character.

// Length of the UTF-8 sequence its first byte announces (1 for a stray byte).
inline size_t Utf8SequenceLength(uint8_t lead) {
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

inline size_t SjisSequenceLength(uint8_t lead) {
    return IsShiftJisLeadByte(lead) ? 2 : 1;
}
