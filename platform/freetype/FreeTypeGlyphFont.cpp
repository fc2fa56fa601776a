/*
 * Renders characters from two built-in typefaces with FreeType into coverage bitmaps.
 * CreateGlyphFont takes a face from the shared FaceTable, gives it a size object of its own and
 * scales it so that a text line fills the requested height. Fonts on the same face share it, so
 * RenderGlyph activates its own size before each load. A font frees its size; the table keeps the
 * faces.
 */
#include "platform/GlyphRasterizer.h"

#include "base/Debug.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <span>

extern "C" {
extern const unsigned char pibo_heavy_face[];
extern const unsigned char pibo_heavy_face_end[];
extern const unsigned char pibo_mono_face[];
extern const unsigned char pibo_mono_face_end[];
}

namespace {

// The FreeType library and the two built-in faces, opened on first use and kept until exit.
class FaceTable {
public:
    static FaceTable& Get() {
        static FaceTable table;
        return table;
    }

    // Null when FreeType could not open the face.
    FT_Face Find(const std::string& faceName) { return faceName == kMonospaceFaceName ? mono : heavy; }

private:
    // If the library does not start, both faces stay null and CreateGlyphFont returns null for
    // either name.
    FaceTable() {
        if (FT_Init_FreeType(&library) != 0) {
            DebugOutput("[ FreeType ] the library did not start\n");
            library = nullptr;
            return;
        }
        heavy = Open({pibo_heavy_face, pibo_heavy_face_end}, kHeavyFaceName);
        mono = Open({pibo_mono_face, pibo_mono_face_end}, kMonospaceFaceName);
    }
    ~FaceTable() {
        if (library != nullptr) {
            FT_Done_FreeType(library); // also closes the faces and their sizes
        }
    }

    FT_Face Open(std::span<const unsigned char> data, const char* name) {
        FT_Face face = nullptr;
        // FreeType reads from this memory without copying it, so the data must outlive the face;
        // the built-in arrays do.
        if (FT_New_Memory_Face(library, data.data(), static_cast<FT_Long>(data.size()), 0, &face) != 0) {
            DebugPrint("[ FreeType ] {}: the built-in face does not open\n", name);
            return nullptr;
        }
        return face;
    }

    FT_Library library = nullptr;
    FT_Face heavy = nullptr;
    FT_Face mono = nullptr;
};

// The face's line as Windows measures it (the OS/2 win metrics), in font units.
void LineInFontUnits(FT_Face face, int32_t& ascent, int32_t& descent) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else {
        ascent = face->ascender;
        // FreeType gives the descender as a negative number below the baseline, whereas
        // usWinDescent is positive, so the sign is turned here.
        descent = -face->descender;
    }
}

// Maps 0..255 to the levels 0..16: 7 gives 239 / 255 = 0, 8 gives 255 / 255 = 1, and 255 gives
// 4207 / 255 = 16.
uint8_t CoverageLevel(uint8_t coverage) {
    return static_cast<uint8_t>((coverage * 16 + 127) / 255);
}

class FreeTypeGlyphFont : public GlyphFont {
public:
    FreeTypeGlyphFont(FT_Face face, FT_Size size, FontMetrics metrics)
        : face(face), size(size), metrics(metrics) {}
    ~FreeTypeGlyphFont() override { FT_Done_Size(size); }

    FontMetrics Metrics() const override { return metrics; }

    bool RenderGlyph(char32_t character, GlyphBitmap& glyph) override {
        const FT_UInt index = FT_Get_Char_Index(face, character);
        // Index 0 means the face lacks the character, which is reported as a failure instead of
        // drawing the face's substitute box.
        if (index == 0 || FT_Activate_Size(size) != 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
            return false;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // A blank glyph such as a space has no rows; it passes and still delivers its advance.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) {
            return false;
        }
        glyph.blackBoxWidth = static_cast<int32_t>(bitmap.width);
        glyph.blackBoxHeight = static_cast<int32_t>(bitmap.rows);
        glyph.originX = slot->bitmap_left;
        glyph.originY = slot->bitmap_top;
        // The advance is in 1/64 pixel, and adding 32 rounds it to the nearest pixel: 620 becomes
        // 652 >> 6 = 10.
        glyph.cellAdvance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
        glyph.levels.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // The pitch can be negative for bitmaps stored bottom-up, so the product has to be
            // signed.
            const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                glyph.levels[row * bitmap.width + column] = CoverageLevel(source[column]);
            }
        }
        return true;
    }

private:
    FT_Face face;
    FT_Size size;
    FontMetrics metrics;
};

} // namespace

std::unique_ptr<GlyphFont> CreateGlyphFont(const std::string& faceName, int32_t height) {
    if (height <= 0) {
        return nullptr;
    }
    FT_Face face = FaceTable::Get().Find(faceName);
    if (face == nullptr) {
        return nullptr;
    }
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) {
        return nullptr;
    }
    int32_t ascent = 0;
    int32_t descent = 0;
    LineInFontUnits(face, ascent, descent);
    // The em square that makes ascent + descent span the requested height.
    const double em = static_cast<double>(height) * face->units_per_EM / (ascent + descent);
    // FT_Set_Char_Size changes the face's active size, so ours is activated first. At 72 dpi a
    // point is a pixel: height 20 with 1000 units per em, ascent 900 and descent 300 gives an em
    // of 16.67, passed as 1067 sixty-fourths.
    if (FT_Activate_Size(size) != 0 || FT_Set_Char_Size(face, 0, std::lround(em * 64.0), 72, 72) != 0) {
        FT_Done_Size(size);
        return nullptr;
    }
    FontMetrics metrics;
    metrics.height = height;
    metrics.ascent =
        static_cast<int32_t>(std::lround(static_cast<double>(height) * ascent / (ascent + descent)));
    return std::make_unique<FreeTypeGlyphFont>(face, size, metrics);
}
