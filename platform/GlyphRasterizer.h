#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Characters rendered one at a time for the text widgets, as 17-level coverage bitmaps.
//
// A font is asked for by face name and cell height: the height covers the face's whole line
// (ascent + descent), so a 42-pixel font fills a 42-pixel line. Two faces are built into the
// program: the heavy Japanese face "源真ゴシック Heavy" and the monospace face "Consolas";
// any other name gets the heavy face.

inline constexpr const char* kHeavyFaceName = "源真ゴシック Heavy";
inline constexpr const char* kMonospaceFaceName = "Consolas";

struct FontMetrics {
    int32_t height = 0; // line height in pixels
    int32_t ascent = 0; // baseline below the line's top
};

struct GlyphBitmap {
    int32_t blackBoxWidth = 0; // size of the inked area
    int32_t blackBoxHeight = 0;
    int32_t originX = 0;     // the inked area's left edge right of the pen
    int32_t originY = 0;     // its top edge above the baseline
    int32_t cellAdvance = 0; // pen advance to the next character
    // Coverage 0 (none) to 16 (full), blackBoxWidth per row, top row first.
    std::vector<uint8_t> levels;
};

class GlyphFont {
public:
    virtual ~GlyphFont() = default;
    virtual FontMetrics Metrics() const = 0;
    // False when the face has no glyph for the character or it cannot be rendered.
    virtual bool RenderGlyph(char32_t character, GlyphBitmap& glyph) = 0;
};

// Null when the height is not positive or the face cannot be opened.
std::unique_ptr<GlyphFont> CreateGlyphFont(const std::string& faceName, int32_t height);
