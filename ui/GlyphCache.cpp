/*
 * Holds the rendered characters in one engine-wide list, searched from the front.
 */
#include "ui/GlyphCache.h"

#include "engine/EngineState.h"

namespace {
struct HeldGlyphs {
    std::vector<CachedGlyph> glyphs;
};
} // namespace

std::vector<CachedGlyph>& GlyphCache() {
    return Engine().Held<HeldGlyphs>().glyphs;
}

const CachedGlyph* FindCachedGlyph(uint32_t code, int32_t fontHeight) {
    for (const CachedGlyph& glyph : GlyphCache()) {
        if (glyph.code == code && glyph.fontHeight == fontHeight) {
            return &glyph;
        }
    }
    return nullptr;
}

// Texts keep raw pointers to these textures and quads, so none may be drawn with them afterwards.
void ReleaseGlyphCache() {
    GlyphCache().clear();
    GlyphCache().shrink_to_fit();
}
