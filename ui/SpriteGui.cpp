/*
 * Shows a picture as a textured quad cut down to the part that has something to show. Loading
 * finds the copy for the shown language, reads its texels, trims the source rectangle to the
 * visible ones, and builds the quad and the texture from the result. The trimmed quad keeps the
 * position and texture mapping of the whole one, so trimming saves pixels without moving the
 * picture. Loading runs at construction and again when a language change leads to another copy.
 */
#include "ui/SpriteGui.h"

#include "base/Debug.h"
#include "render/Effect.h"
#include "render/TextureLoader.h"
#include "ui/Translation.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Bilinear reads of the mip levels up to the fourth (a texel there spans 16) reach this far.
constexpr int32_t kFilterReach = 32;

bool Whole(const SourceRect& rect) {
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

} // namespace

void BuildSpriteQuad(SourceRect source, int32_t textureWidth, int32_t textureHeight, PositionUvVertex quad[4],
                     SourceRect part) {
    // The source is resolved before the part, because an all-zero part falls back to the source.
    if (Whole(source)) {
        source = {0, 0, textureWidth, textureHeight};
    }
    if (Whole(part)) {
        part = source;
    }
    const float w = static_cast<float>(textureWidth);
    const float h = static_cast<float>(textureHeight);
    constexpr float inset = 0.0001f;
    // The source's texture coordinates, then those of the part's edges on the same straight
    // mapping, so that a part draws exactly the pixels the whole quad would there.
    const float u0 = static_cast<float>(source.left) / w + inset;
    const float u1 = static_cast<float>(source.right) / w;
    const float v0 = static_cast<float>(source.top) / h + inset;
    const float v1 = static_cast<float>(source.bottom) / h;
    // Maps a texel position linearly from the source's range to its texture coordinates: 25 in a
    // source from 0 to 100 lies a quarter of the way from start to end. A source without extent
    // yields start, which avoids dividing by zero.
    const auto along = [](int32_t at, int32_t from, int32_t to, float start, float end) {
        return to == from
                   ? start
                   : start + (end - start) * static_cast<float>(at - from) / static_cast<float>(to - from);
    };
    const float ul = along(part.left, source.left, source.right, u0, u1);
    const float ur = along(part.right, source.left, source.right, u0, u1);
    const float vt = along(part.top, source.top, source.bottom, v0, v1);
    const float vb = along(part.bottom, source.top, source.bottom, v0, v1);
    const float l = static_cast<float>(part.left);
    const float t = static_cast<float>(part.top);
    const float r = static_cast<float>(part.right);
    const float b = static_cast<float>(part.bottom);
    // Twice the source's centre; integers, so the halves below are exact.
    const float cx = static_cast<float>(source.left + source.right);
    const float cy = static_cast<float>(source.top + source.bottom);
    // Positions are measured from the centre of the source, not of the part. With a source from 0
    // to 100 and a part starting at 10, the left edge is (20 - 100) / 2 = -40, just where that
    // texel lies in the whole quad.
    quad[0] = {{(2 * l - cx) / 2, (2 * t - cy) / 2, 0}, {ul, vt}};
    quad[1] = {{(2 * r - cx) / 2, (2 * t - cy) / 2, 0}, {ur, vt}};
    quad[2] = {{(2 * l - cx) / 2, (2 * b - cy) / 2, 0}, {ul, vb}};
    quad[3] = {{(2 * r - cx) / 2, (2 * b - cy) / 2, 0}, {ur, vb}};
}

SourceRect VisiblePart(const Image& picture, SourceRect source) {
    if (Whole(source)) {
        source = {0, 0, int32_t(picture.width), int32_t(picture.height)};
    }
    // The source may reach beyond the picture, so the scan is limited to texels that exist.
    const int32_t left = std::max(source.left, 0);
    const int32_t top = std::max(source.top, 0);
    const int32_t right = std::min(source.right, int32_t(picture.width));
    const int32_t bottom = std::min(source.bottom, int32_t(picture.height));
    SourceRect shown{right, bottom, left, top}; // empty until a texel shows
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            // The top byte is the alpha, and even the faintest value above 0 counts as visible.
            if ((picture.At(uint32_t(x), uint32_t(y)) >> 24) != 0) {
                // Right and bottom are exclusive, hence the + 1: a single texel at x = 7 gives 7
                // to 8.
                shown = {std::min(shown.left, x), std::min(shown.top, y), std::max(shown.right, x + 1),
                         std::max(shown.bottom, y + 1)};
            }
        }
    }
    if (shown.left >= shown.right) {
        return {source.left, source.top, source.left, source.top};
    }
    // Widened by the filter's reach but held inside the source, so nothing beside it in the
    // picture gets drawn. In a source from 0 to 256, texels shown from 20 to 100 give 0 to 132.
    return {std::max(shown.left - kFilterReach, source.left), std::max(shown.top - kFilterReach, source.top),
            std::min(shown.right + kFilterReach, source.right),
            std::min(shown.bottom + kFilterReach, source.bottom)};
}

SpriteGui::SpriteGui(const std::string& imagePath, float percentX, float percentY, int32_t textureWidth,
                     int32_t textureHeight, SourceRect source, float pivotX, float pivotY)
    : Gui(percentX, percentY, textureWidth, textureHeight, pivotX, pivotY), imagePath(imagePath),
      textureWidth(textureWidth), textureHeight(textureHeight), source(source) {
    AttachEffect("GUI-DEFAULT");
    LoadPicture();
}

void SpriteGui::EventLanguageChanged() {
    // A picture whose path is the same in the new language is not read again. A closed sprite is
    // skipped, as loading would give it a new vertex buffer.
    if (!closed && LocalisedPicture(imagePath) != shownPath) {
        LoadPicture();
    }
}

void SpriteGui::LoadPicture() {
    shownPath = LocalisedPicture(imagePath);
    const std::optional<TextureData> picture =
        ReadTextureFile(shownPath, static_cast<uint32_t>(textureWidth), static_cast<uint32_t>(textureHeight));
    // Only the part that can show is drawn: transparent margins cost the renderer as much as any
    // other pixel.
    PositionUvVertex quad[4];
    // If the file could not be read, the empty rectangle stands for the whole source, so the quad
    // is built all the same.
    BuildSpriteQuad(source, textureWidth, textureHeight, quad,
                    picture ? VisiblePart(picture->faces[0][0], source) : SourceRect{});
    vertexBuffer = GetDevice().CreateVertexBuffer(sizeof(quad));
    void* bytes = vertexBuffer ? vertexBuffer->Lock() : nullptr;
    if (bytes == nullptr) {
        Close();
        return;
    }
    std::memcpy(bytes, quad, sizeof(quad));
    vertexBuffer->Unlock();
    // A missing texture is only reported and the sprite stays open, whereas a missing vertex
    // buffer closes it above.
    texture = picture ? GetDevice().CreateTexture(*picture) : nullptr;
    if (!texture) {
        DebugPrint("[ SpriteGui ] ({}): テクスチャの作成に失敗しました\n", shownPath);
    }
}

void SpriteGui::SetEffectParameters(Effect* drawing) {
    matWorld = GetWorldMatrix();
    drawing->SetMatrix("mat_World", matWorld);
    mulColor = color;
    drawing->SetVector("mulColor", color);
    drawing->SetTexture("tex_Diffuse", texture.get());
}

bool SpriteGui::Draw(Effect*) {
    GpuDevice& device = GetDevice();
    device.SetStreamSource(vertexBuffer.get(), sizeof(PositionUvVertex));
    device.SetVertexFormat(VertexFormat::PositionUv);
    // Two triangles from the four corners, which relies on the strip order BuildSpriteQuad writes.
    device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
    return true;
}

void SpriteGui::Close() {
    Gui::Close();
    vertexBuffer.reset();
}
