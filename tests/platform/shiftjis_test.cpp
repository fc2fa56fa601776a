#include "platform/ShiftJis.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Encoding {
    const char* utf8;
    std::string sjis;
};

TEST(ShiftJis, EncodesTheCodePage932Forms) {
    const Encoding cases[] = {
        {"ボ", "\x83\x7B"},           // trail byte '{'
        {"〈〉", "\x81\x71\x81\x72"}, // the volume buttons
        {"秒", "\x95\x62"},
        {"源", "\x8C\xB9"},
        {"～", "\x81\x60"}, // U+FF5E: 932's own mapping of 0x8160
        {"≒", "\x81\xE0"},
        {"ｱ", "\xB1"}, // half-width katakana: one byte
        {"\\", "\\"},  // stays a backslash, not a yen sign
        {"Ver. 1.0.0α", "Ver. 1.0.0\x83\xBF"},
        {"", ""},
    };
    for (const Encoding& c : cases) {
        EXPECT_EQ(Sjis(c.utf8), c.sjis) << c.utf8;
        EXPECT_EQ(Utf8FromSjis(c.sjis), c.utf8) << c.utf8;
    }
}

TEST(ShiftJis, NumbersFormattedBeforeConversionKeepTheirBraces) {
    // "クリアタイム:{}秒" after formatting 47 in UTF-8: the digits and the trail bytes both survive.
    EXPECT_EQ(Sjis("ボ47秒"), "\x83\x7B"
                              "47\x95\x62");
}

TEST(ShiftJis, UnencodableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Sjis("a\u00E9b"), "a?b");     // é is not in code page 932
    EXPECT_EQ(Sjis("a\U0001F600b"), "a?b"); // four-byte UTF-8 skipped whole
    EXPECT_EQ(Sjis("a\xFF"
                   "b"),
              "a?b");                       // not UTF-8 at all
    EXPECT_EQ(Sjis("ab\xE3\x81"), "ab?");   // cut short at the end
    EXPECT_EQ(Utf8FromSjis("a\x81"), "a?"); // lead byte without its trail
}

TEST(ShiftJis, LeadBytesAreTheTwoCodePage932Ranges) {
    for (int byte = 0; byte < 256; ++byte) {
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        EXPECT_EQ(IsShiftJisLeadByte(static_cast<uint8_t>(byte)), lead) << byte;
    }
    EXPECT_FALSE(IsShiftJisLeadByte(0xA0));
    EXPECT_FALSE(IsShiftJisLeadByte(0xDF)); // last half-width katakana
    EXPECT_TRUE(IsShiftJisLeadByte(0xFC));
    EXPECT_FALSE(IsShiftJisLeadByte(0xFD));
}

TEST(ShiftJis, CharacterCodesMapToUnicode) {
    EXPECT_EQ(UnicodeFromSjisCode(0x837B), U'ボ');
    EXPECT_EQ(UnicodeFromSjisCode(0x8160), U'～');
    EXPECT_EQ(UnicodeFromSjisCode(0xB1), U'ｱ');
    EXPECT_EQ(UnicodeFromSjisCode('A'), U'A');
    EXPECT_EQ(UnicodeFromSjisCode(' '), U' ');
    EXPECT_EQ(UnicodeFromSjisCode(0x81), 0u);   // a lead byte alone
    EXPECT_EQ(UnicodeFromSjisCode(0x8100), 0u); // no such trail byte
    EXPECT_EQ(UnicodeFromSjisCode(0x4142), 0u); // two characters, not one
}

} // namespace
