/*
 * Turns a Shift-JIS string into a row of textured quads and draws them with a moving pen.
 * SetText() leads to BuildGlyphs(), which splits the bytes into character codes and takes each
 * from the shared glyph cache, or has RenderGlyph() rasterise it and add it there. The widget
 * holds only raw pointers into the cache, so the cache must outlive its drawing. Each tick
 * refreshes the hit box width and the colour; Draw() then places the glyphs by their advances and
 * the alignment.
 */
#include "ui/FontGui.h"

#include "base/Debug.h"
#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "render/Effect.h"
#include "ui/GlyphCache.h"

#include <algorithm>
#include <cstring>

FontGui::FontGui(const std::string& text, float percentX, float percentY, int32_t fontHeight,
                 int32_t alignment, bool narrow, std::string faceName)
    : Gui(percentX, percentY, fontHeight, fontHeight, 0.0f, 0.0f), fontHeight(fontHeight),
      alignment(alignment), narrow(narrow), faceName(std::move(faceName)) {
    AttachEffect("GUI-DEFAULT");
    SetText(text);
}

// Starts with an empty string, which builds nothing, so the glyphs are built once, from the
// caption.
FontGui::FontGui(Caption caption, float percentX, float percentY, int32_t fontHeight, int32_t alignment,
                 bool narrow, std::string faceName)
    : FontGui(std::string(), percentX, percentY, fontHeight, alignment, narrow, std::move(faceName)) {
    SetCaption(std::move(caption));
}

void FontGui::SetCaption(Caption newCaption) {
    caption = std::move(newCaption);
    ShowCaption();
}

void FontGui::ShowCaption() {
    if (caption) {
        SetText(Sjis(caption()));
    }
}

void FontGui::EventLanguageChanged() {
    ShowCaption();
}

void FontGui::SetText(std::string newText) {
    text = std::move(newText);
    BuildGlyphs();
}

void FontGui::BuildGlyphs() {
    // Returning before the clear is what keeps the old characters on an empty text.
    if (text.empty()) {
        return;
    }
    glyphs.clear();
    std::unique_ptr<GlyphFont> font = CreateGlyphFont(faceName, fontHeight);
    if (!font) {
        DebugPrint("[FontGui] ({}): フォントの作成に失敗しました\n", Utf8FromSjis(text));
        Close();
        return;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        uint32_t code = byte;
        // A lead byte takes the next byte with it, so 0x82 0xA0 becomes the code 0x82A0. Skipping
        // the trail byte keeps it from being read as a character of its own.
        if (IsShiftJisLeadByte(byte)) {
            // A lead byte at the very end pairs with the terminating NUL, as in a C string.
            const uint8_t trail = i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : 0;
            code = (static_cast<uint32_t>(byte) << 8) | trail;
            ++i;
        } else if (byte == '\n') {
            glyphs.push_back({0, nullptr, nullptr, true});
            continue;
        }
        // The pointers survive growth of the cache's vector, since moving a shared pointer leaves
        // its object in place.
        if (const CachedGlyph* cached = FindCachedGlyph(code, fontHeight)) {
            glyphs.push_back({cached->advance, cached->texture.get(), cached->vertexBuffer.get(), false});
            continue;
        }
        if (!RenderGlyph(*font, code)) {
            break;
        }
    }
    glyphs.shrink_to_fit();
}

bool FontGui::RenderGlyph(GlyphFont& font, uint32_t code) {
    GlyphBitmap bitmap;
    const char32_t character = UnicodeFromSjisCode(code);
    if (character == 0 || !font.RenderGlyph(character, bitmap)) {
        return true; // no outline: the character is left out
    }
    const FontMetrics metrics = font.Metrics();
    const int32_t w = bitmap.cellAdvance;
    const int32_t h = metrics.height;
    GpuDevice& device = GetDevice();

    // The quad is centred on its origin, which is why Draw() corrects its shifts by half a font
    // height.
    const float halfW = static_cast<float>(w) / 2;
    const float halfH = static_cast<float>(h) / 2;
    const PositionUvVertex quad[4] = {{{-halfW, -halfH, 0}, {0, 0}},
                                      {{halfW, -halfH, 0}, {1, 0}},
                                      {{-halfW, halfH, 0}, {0, 1}},
                                      {{halfW, halfH, 0}, {1, 1}}};
    // Each resource is requested only if the one before succeeded, so the single test of texels
    // covers every failure.
    std::shared_ptr<GpuVertexBuffer> vertexBuffer = device.CreateVertexBuffer(sizeof(quad));
    void* vertices = vertexBuffer ? vertexBuffer->Lock() : nullptr;
    std::shared_ptr<GpuTexture> texture =
        vertices != nullptr && w > 0 && h > 0
            ? device.CreateDynamicTexture(static_cast<uint32_t>(w), static_cast<uint32_t>(h))
            : nullptr;
    uint32_t* texels = texture ? texture->Lock() : nullptr;
    if (texels == nullptr) {
        Close();
        return false;
    }
    std::memcpy(vertices, quad, sizeof(quad));
    vertexBuffer->Unlock();

    // The glyph's box may cover only part of the cell; the rest has to be transparent.
    std::fill_n(texels, static_cast<size_t>(w) * h, 0u);
    for (int32_t row = 0; row < bitmap.blackBoxHeight; ++row) {
        // Measures down from the cell's top to the baseline and back up to the glyph: ascent 40
        // and originY 35 put its first row at 5. Pixels that overhang the cell are dropped below.
        const int32_t y = metrics.ascent - bitmap.originY + row;
        for (int32_t column = 0; column < bitmap.blackBoxWidth; ++column) {
            const int32_t x = bitmap.originX + column;
            if (x < 0 || x >= w || y < 0 || y >= h) {
                continue;
            }
            const uint32_t level = bitmap.levels[static_cast<size_t>(row) * bitmap.blackBoxWidth + column];
            // Levels run from 0 to 16 and become alpha, e.g. 8 gives 127 and 16 gives 255. The
            // colour stays white so that mulColor alone tints it.
            texels[static_cast<size_t>(y) * w + x] = ((level * 255 / 16) << 24) | 0x00FFFFFFu;
        }
    }
    texture->Unlock();

    // At font height 48 a narrow character advances 36; otherwise it advances its cell width, but
    // at least 24.
    const int32_t advance =
        narrow ? static_cast<int32_t>(static_cast<float>(fontHeight) * 0.75f)
               : static_cast<int32_t>(std::max(static_cast<float>(w), static_cast<float>(fontHeight) * 0.5f));
    // Must come before the cache entry, which moves both shared pointers away.
    glyphs.push_back({advance, texture.get(), vertexBuffer.get(), false});
    GlyphCache().push_back({advance, std::move(texture), std::move(vertexBuffer), fontHeight, code});
    // Draw() uses this height as the line spacing, so it follows the tallest cell rendered.
    height = std::max(height, static_cast<float>(h));
    return true;
}

bool FontGui::CanHover() const {
    return Gui::CanHover() && !(isButton && !buttonEnabled);
}

Vector4 FontGui::ShownColor() const {
    if (!isButton) {
        return color;
    }
    if (!buttonEnabled) {
        return kButtonDisabledColor;
    }
    return inputEnabled && hovered ? kButtonHoveredColor : kButtonIdleColor;
}

void FontGui::SetEffectParameters(Effect* drawing) {
    GetDevice().SetVertexFormat(VertexFormat::PositionUv);
    mulColor = ShownColor();
    drawing->SetVector("mulColor", mulColor);
}

float FontGui::TextWidth() const {
    int32_t totalAdvance = 0;
    for (const GlyphEntry& glyph : glyphs) {
        totalAdvance += glyph.advance;
    }
    return static_cast<float>(totalAdvance) * scale;
}

void FontGui::EventTick(float seconds) {
    // The hit box is the width the text is drawn with.
    if (IsDrawable()) {
        width = TextWidth();
    }
    // The width is set before this call because the hover test uses it, and the colour after it
    // because it depends on hovered.
    Gui::EventTick(seconds);
    color = ShownColor();
}

bool FontGui::Draw(Effect* drawing) {
    // The pen moves through the offsets while drawing; drawing leaves them as they were.
    const float anchorOffsetX = offsetX;
    const float anchorOffsetY = offsetY;
    if (multiLine) {
        offsetX = 0.0f;
        offsetY = 0.0f;
    }
    const float drawnWidth = TextWidth();
    GpuDevice& device = GetDevice();
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphEntry& glyph = glyphs[i];
        if (glyph.lineBreak) {
            offsetX = 0.0f;
            offsetY += scale * height;
            continue;
        }
        // The pen moves by the previous glyph's advance. A line break has advance 0, so the first
        // character after one stays at the line's start.
        if (i > 0) {
            offsetX += static_cast<float>(glyphs[i - 1].advance) * scale;
        }
        drawing->SetTexture("tex_Diffuse", glyph.texture);
        // With font height 48 and a drawn width of 200, the shift is -24 for alignment 2, 24 - 100
        // = -76 for 1, and -200 for 0.
        float shift = 0.0f;
        switch (alignment) {
        case 2:
            shift = -static_cast<float>(fontHeight) * 0.5f;
            break;
        case 1:
            shift = static_cast<float>(fontHeight) * 0.5f - drawnWidth * 0.5f;
            break;
        case 0:
            shift = -drawnWidth;
            break;
        default:
            break;
        }
        matWorld = MatrixMultiply(GetWorldMatrix(), MatrixTranslation(shift, 0.0f, 0.0f));
        drawing->SetMatrix("mat_World", matWorld);
        drawing->CommitChanges();
        device.SetStreamSource(glyph.vertexBuffer, sizeof(PositionUvVertex));
        device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
    }
    offsetX = anchorOffsetX;
    offsetY = anchorOffsetY;
    return true;
}
