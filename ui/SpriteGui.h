#pragma once
#include "platform/Image.h"
#include "ui/Gui.h"

#include <memory>
#include <string>

// Texture pixels of a sprite's picture; all zero means the whole texture.
struct SourceRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// A textured quad showing a picture, or one rectangle of it, at its texture's size in design pixels.
class SpriteGui : public Gui {
public:
    SpriteGui(const std::string& imagePath, float percentX, float percentY, int32_t textureWidth,
              int32_t textureHeight, SourceRect source = {}, float pivotX = 0.0f, float pivotY = 0.0f);

    void SetEffectParameters(Effect* drawing) override;
    bool Draw(Effect* drawing) override;
    void Close() override;
    // A picture with words in it is shown in the new language's copy.
    void EventLanguageChanged() override;

    std::shared_ptr<GpuVertexBuffer> vertexBuffer;

private:
    // Reads the shown language's copy of the picture into the texture and the quad.
    void LoadPicture();

    std::string imagePath;
    std::string shownPath; // the copy read
    int32_t textureWidth;
    int32_t textureHeight;
    SourceRect source;
};

// The quad of a sprite, strip order, centred on the source rectangle, in design pixels, covering
// the part of it given (all zero: the whole); the left and top texture coordinates are pulled in by
// 0.0001 so the neighbouring texel row and column never bleed in.
void BuildSpriteQuad(SourceRect source, int32_t textureWidth, int32_t textureHeight, PositionUvVertex quad[4],
                     SourceRect part = {});

// The part of source (texels of picture; all zero: the whole) that filtering can show: its texels
// that are not fully transparent, widened by what the filter reads around them when the sprite is
// drawn down to a sixteenth of its size. Left equals right when nothing shows.
SourceRect VisiblePart(const Image& picture, SourceRect source);
