#include "ui/GlyphCache.h"

std::vector<CachedGlyph>& GlyphCache() {
    static std::vector<CachedGlyph> cache;
    return cache;
}

const CachedGlyph* FindCachedGlyph(uint32_t code, int32_t fontHeight) {
    for (const CachedGlyph& glyph : GlyphCache()) {
        if (glyph.code == code && glyph.fontHeight == fontHeight) {
            return &glyph;
        }
    }
    return nullptr;
}

void ReleaseGlyphCache() {
    GlyphCache().clear();
    GlyphCache().shrink_to_fit();
}
