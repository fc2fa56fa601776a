/*
 * Checks the fonts that CreateGlyphFont makes for a face name and a pixel height: their line
 * metrics, the box, advance and ink levels that RenderGlyph fills in, and the requests that must
 * fail.
 */
#include "platform/GlyphRasterizer.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the caller still gets a bitmap, a default one if no font was made.
GlyphBitmap Render(const std::string& face, int32_t height, char32_t character) {
    std::unique_ptr<GlyphFont> font = CreateGlyphFont(face, height);
    EXPECT_NE(font, nullptr);
    GlyphBitmap glyph;
    if (font != nullptr) {
        EXPECT_TRUE(font->RenderGlyph(character, glyph)) << static_cast<uint32_t>(character);
    }
    return glyph;
}

TEST(GlyphRasterizer, LineHeightIsTheRequestedHeight) {
    for (int32_t height : {16, 42, 65, 102}) {
        std::unique_ptr<GlyphFont> font = CreateGlyphFont(kHeavyFaceName, height);
        ASSERT_NE(font, nullptr);
        // The ascent below is rounded to the nearest pixel: height 16 gives 12.8 and so 13, height
        // 42 gives 33.6 and so 34.
        EXPECT_EQ(font->Metrics().height, height);
        // The heavy face puts 1160 of its 1448 units above the baseline.
        EXPECT_EQ(font->Metrics().ascent, static_cast<int32_t>(height * 1160.0 / 1448.0 + 0.5));
    }
}

TEST(GlyphRasterizer, FullWidthCharacterFitsItsCellWithSeventeenLevels) {
    std::unique_ptr<GlyphFont> font = CreateGlyphFont(kHeavyFaceName, 42);
    ASSERT_NE(font, nullptr);
    const FontMetrics metrics = font->Metrics();
    GlyphBitmap glyph;
    ASSERT_TRUE(font->RenderGlyph(U'源', glyph));
    // A full-width character advances one em: 42 × 1000 / 1448 pixels.
    EXPECT_EQ(glyph.cellAdvance, 29);
    ASSERT_GT(glyph.blackBoxWidth, 10);
    ASSERT_GT(glyph.blackBoxHeight, 10);
    // One level per pixel of the black box, with no padding at the row ends.
    ASSERT_EQ(glyph.levels.size(), static_cast<size_t>(glyph.blackBoxWidth * glyph.blackBoxHeight));
    EXPECT_GE(glyph.originX, 0);
    // One pixel beyond the cell is allowed, so at an advance of 29 the box may end at 30.
    EXPECT_LE(glyph.originX + glyph.blackBoxWidth, glyph.cellAdvance + 1);
    EXPECT_LE(glyph.originY, metrics.ascent);
    // originY is the height of the box's top above the baseline, so the rest of the box hangs
    // below it. At height 42 with ascent 34, that part may be 8 pixels at most.
    EXPECT_LE(glyph.blackBoxHeight - glyph.originY, metrics.height - metrics.ascent);
    EXPECT_EQ(*std::max_element(glyph.levels.begin(), glyph.levels.end()), 16);
    EXPECT_EQ(*std::min_element(glyph.levels.begin(), glyph.levels.end()), 0);
    // Antialiased edges use the levels in between.
    EXPECT_TRUE(
        std::any_of(glyph.levels.begin(), glyph.levels.end(), [](uint8_t l) { return l > 0 && l < 16; }));
}

TEST(GlyphRasterizer, SpaceHasAnAdvanceAndNoInk) {
    const GlyphBitmap space = Render(kHeavyFaceName, 42, U' ');
    EXPECT_GT(space.cellAdvance, 0);
    // all_of holds for an empty range, so a space may come back with no levels at all or with a
    // box of zeros.
    EXPECT_TRUE(std::all_of(space.levels.begin(), space.levels.end(), [](uint8_t l) { return l == 0; }));
}

TEST(GlyphRasterizer, ConsolasIsMonospacedAndOtherFacesFallBackToTheHeavyOne) {
    const GlyphBitmap narrowI = Render(kMonospaceFaceName, 40, U'i');
    const GlyphBitmap wideW = Render(kMonospaceFaceName, 40, U'W');
    EXPECT_EQ(narrowI.cellAdvance, wideW.cellAdvance);
    // The heavy face is proportional, which shows that the equal advances above come from the
    // other face.
    EXPECT_LT(Render(kHeavyFaceName, 40, U'i').cellAdvance, Render(kHeavyFaceName, 40, U'W').cellAdvance);

    const GlyphBitmap heavy = Render(kHeavyFaceName, 42, U'ボ');
    const GlyphBitmap unknown = Render("MS Gothic", 42, U'ボ');
    EXPECT_EQ(unknown.levels, heavy.levels);
    EXPECT_EQ(unknown.cellAdvance, heavy.cellAdvance);
}

TEST(GlyphRasterizer, MissingGlyphsAndBadHeightsFail) {
    std::unique_ptr<GlyphFont> font = CreateGlyphFont(kHeavyFaceName, 42);
    ASSERT_NE(font, nullptr);
    GlyphBitmap glyph;
    // A character the face lacks makes RenderGlyph return false; no substitute glyph counts as
    // success.
    EXPECT_FALSE(font->RenderGlyph(U'\u2252', glyph)); // in Shift-JIS, not in the face
    EXPECT_FALSE(font->RenderGlyph(U'\u0E01', glyph)); // Thai
    EXPECT_EQ(CreateGlyphFont(kHeavyFaceName, 0), nullptr);
    EXPECT_EQ(CreateGlyphFont(kHeavyFaceName, -42), nullptr);
}

} // namespace
