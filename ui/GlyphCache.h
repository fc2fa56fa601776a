#pragma once
#include "platform/GpuDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

// Every character ever rendered, kept in the engine state for the whole run: the same character at the same
// font height is rendered once and then shared by every text (the face is not part of the key).
struct CachedGlyph {
    int32_t advance = 0;
    std::shared_ptr<GpuTexture> texture;
    std::shared_ptr<GpuVertexBuffer> vertexBuffer;
    int32_t fontHeight = 0;
    uint32_t code = 0; // Shift-JIS character code
};

// In creation order.
std::vector<CachedGlyph>& GlyphCache();
// The first entry for (code, fontHeight), or null.
const CachedGlyph* FindCachedGlyph(uint32_t code, int32_t fontHeight);
// Releases every glyph's texture and quad (program exit, test teardown).
void ReleaseGlyphCache();
