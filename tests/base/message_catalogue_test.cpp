/*
 * Builds message catalogues in memory, whole or damaged, and checks what MessageCatalogue::Parse
 * makes of them. An accepted catalogue answers Find by original text, with or without a context; a
 * refused one yields nothing and leaves a reason in the error string. The builder lays out header,
 * tables and texts byte by byte, so the damaged cases can aim at a single field.
 */
#include "base/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Entry {
    std::string original;
    std::string translation;
};

// A catalogue laid out as msgfmt writes one, in either byte order.
std::vector<uint8_t> CatalogueBytes(const std::vector<Entry>& entries, bool bigEndian = false,
                                    uint32_t revision = 0) {
    std::vector<uint8_t> bytes;
    const auto word = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            // Little-endian shifts run 0, 8, 16, 24 and big-endian ones the other way, so 28
            // becomes 1c 00 00 00 or 00 00 00 1c.
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    };
    const uint32_t count = static_cast<uint32_t>(entries.size());
    // The header is seven words long, 28 bytes. Each table entry takes 8, a length and an offset,
    // so one entry puts the translations at 36 and the texts at 44.
    const uint32_t originals = 28;
    const uint32_t translations = originals + count * 8;
    uint32_t text = translations + count * 8;
    word(0x950412de);
    word(revision);
    word(count);
    word(originals);
    word(translations);
    // Size and offset of the optional hash table, which is left out.
    word(0);
    word(0);
    std::string texts;
    // Originals first, then translations, in the same order as the two tables.
    for (bool translated : {false, true}) {
        for (const Entry& entry : entries) {
            const std::string& s = translated ? entry.translation : entry.original;
            word(static_cast<uint32_t>(s.size()));
            // Offsets count from the start of the file, while the length written before leaves out
            // the closing NUL.
            word(text + static_cast<uint32_t>(texts.size()));
            texts += s;
            texts += '\0';
        }
    }
    bytes.insert(bytes.end(), texts.begin(), texts.end());
    return bytes;
}

TEST(MessageCatalogue, FindsTranslationsInEitherByteOrder) {
    using namespace std::string_literals;
    // The s suffix keeps the part after the embedded NUL, where a plain literal would end.
    const std::vector<Entry> entries = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"新しいゲーム", "New game"},
        {"ベスト: {}秒", "Best: {} s"},
        {"終了する", ""},                      // untranslated
        {"menu\x04設定", "Settings (menu)"},   // with a context
        {"{}個\0{}個"s, "{} item\0{} items"s}, // a plural keeps its first form
    };
    for (bool bigEndian : {false, true}) {
        std::string error;
        const auto catalogue = MessageCatalogue::Parse(CatalogueBytes(entries, bigEndian), error);
        ASSERT_TRUE(catalogue) << error;
        // Six entries less two: the header under the empty original and the untranslated one are
        // not counted.
        EXPECT_EQ(catalogue->Size(), 4u);
        ASSERT_NE(catalogue->Find("新しいゲーム"), nullptr);
        EXPECT_EQ(*catalogue->Find("新しいゲーム"), "New game");
        EXPECT_EQ(*catalogue->Find("ベスト: {}秒"), "Best: {} s");
        EXPECT_EQ(*catalogue->Find("{}個"), "{} item");
        EXPECT_EQ(catalogue->Find("終了する"), nullptr);
        EXPECT_EQ(*catalogue->Find("menu", "設定"), "Settings (menu)");
        // A text stored with a context is found only together with it.
        EXPECT_EQ(catalogue->Find("設定"), nullptr);
        EXPECT_EQ(catalogue->Find(""), nullptr);
    }
}

TEST(MessageCatalogue, RefusesDamagedFiles) {
    // The file is 55 bytes long: the count at 8, the original's length and offset at 28 and 32,
    // the translation's at 36 and 40, then 7 and 4 bytes of text with their NULs. The indices in
    // the cases below depend on this layout.
    const std::vector<uint8_t> good = CatalogueBytes({{"はい", "Yes"}});
    const auto damaged = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a message catalogue"},
        {"foreign magic", damaged([](auto& b) { b[0] = 'P'; }), "not a message catalogue"},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 18), "cut short in the header"},
        {"revision 2", CatalogueBytes({{"はい", "Yes"}}, false, 2u << 16), "of an unknown revision"},
        {"count past the tables", damaged([](auto& b) { b[8] = 200; }), "an entry lies outside the file"},
        {"offset past the end", damaged([](auto& b) {
             // The low bytes of the original's offset, which becomes 65535.
             b[32] = 0xff;
             b[33] = 0xff;
         }),
         "an entry lies outside the file"},
        {"length past the end", damaged([](auto& b) { b[36] = 0xf0; }), "an entry lies outside the file"},
        {"text without its NUL", damaged([](auto& b) { b.back() = 'x'; }), "an entry lies outside the file"},
        {"file cut in the texts", std::vector<uint8_t>(good.begin(), good.end() - 2),
         "an entry lies outside the file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(MessageCatalogue::Parse(c.bytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

} // namespace
