#include "ui/SpriteGui.h"

#include "base/Debug.h"
#include "render/Effect.h"
#include "render/TextureLoader.h"

#include <cstring>

void BuildSpriteQuad(SourceRect source, int32_t textureWidth, int32_t textureHeight,
                     PositionUvVertex quad[4]) {
    if (source.left == 0 && source.top == 0 && source.right == 0 && source.bottom == 0) {
        source = {0, 0, textureWidth, textureHeight};
    }
    const float l = static_cast<float>(source.left);
    const float t = static_cast<float>(source.top);
    const float r = static_cast<float>(source.right);
    const float b = static_cast<float>(source.bottom);
    const float w = static_cast<float>(textureWidth);
    const float h = static_cast<float>(textureHeight);
    constexpr float inset = 0.0001f;
    quad[0] = {{(l - r) / 2, (t - b) / 2, 0}, {l / w + inset, t / h + inset}};
    quad[1] = {{(r - l) / 2, (t - b) / 2, 0}, {r / w, t / h + inset}};
    quad[2] = {{(l - r) / 2, (b - t) / 2, 0}, {l / w + inset, b / h}};
    quad[3] = {{(r - l) / 2, (b - t) / 2, 0}, {r / w, b / h}};
}

SpriteGui::SpriteGui(const std::string& imagePath, float percentX, float percentY, int32_t textureWidth,
                     int32_t textureHeight, SourceRect source, float pivotX, float pivotY)
    : Gui(percentX, percentY, textureWidth, textureHeight, pivotX, pivotY) {
    AttachEffect("GUI-DEFAULT");
    PositionUvVertex quad[4];
    BuildSpriteQuad(source, textureWidth, textureHeight, quad);
    vertexBuffer = GetDevice().CreateVertexBuffer(sizeof(quad));
    void* bytes = vertexBuffer ? vertexBuffer->Lock() : nullptr;
    if (bytes == nullptr) {
        Close();
        return;
    }
    std::memcpy(bytes, quad, sizeof(quad));
    vertexBuffer->Unlock();
    texture = CreateTextureFromFileEx(imagePath, static_cast<uint32_t>(textureWidth),
                                      static_cast<uint32_t>(textureHeight));
    if (!texture) {
        DebugPrint("[ SpriteGui ] ({}): テクスチャの作成に失敗しました\n", imagePath);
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
    device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
    return true;
}

void SpriteGui::Close() {
    Gui::Close();
    vertexBuffer.reset();
}
