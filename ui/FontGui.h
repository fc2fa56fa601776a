#pragma once
#include "ui/Gui.h"

#include <functional>
#include <string>
#include <vector>

// One character (or line break) of a text, drawn from the glyph cache.
struct GlyphEntry {
    int32_t advance = 0;                     // pixels at design scale
    GpuTexture* texture = nullptr;           // owned by the glyph cache
    GpuVertexBuffer* vertexBuffer = nullptr; // owned by the glyph cache
    bool lineBreak = false;
};

// A text: a Shift-JIS string drawn one cached character quad at a time, white with 17 alpha
// levels, tinted by the widget's colour. A text button's colour follows its state.
//
// Alignment: 1 centres the text on the anchor, 0 ends it there, 2 starts it half a font height
// left of the anchor.
class FontGui : public Gui {
public:
    // Gives a text in UTF-8, in the language shown when it is called.
    using Caption = std::function<std::string()>;

    // text: Shift-JIS bytes. faceName: UTF-8, e.g. kHeavyFaceName.
    FontGui(const std::string& text, float percentX, float percentY, int32_t fontHeight, int32_t alignment,
            bool narrow, std::string faceName);
    // A text that follows the shown language.
    FontGui(Caption caption, float percentX, float percentY, int32_t fontHeight, int32_t alignment,
            bool narrow, std::string faceName);

    // Shows another text; an empty one keeps the characters shown so far.
    void SetText(std::string newText);
    // Shows the caption's text now and again whenever the language changes.
    void SetCaption(Caption newCaption);
    // Shows the caption's text again, e.g. once what it shows has changed.
    void ShowCaption();
    void EventLanguageChanged() override;
    void BuildGlyphs();

    // The hit box follows the drawn width, then the hover test; a button's colour follows its state.
    void EventTick(float seconds) override;
    // The sum of the characters' advances at the current scale.
    float TextWidth() const;
    // The colour drawn: a button's shows whether it is disabled, hovered or idle.
    Vector4 ShownColor() const;

    void SetEffectParameters(Effect* drawing) override;
    bool Draw(Effect* drawing) override;
    // A disabled button is never hovered.
    bool CanHover() const override;
    bool TakesKeyFocus() const override { return isButton; }
    bool IsDrawable() const override { return Gui::IsDrawable() && !glyphs.empty(); }

    std::string text;
    Caption caption; // empty: the text stays as set
    // Design pixels the layout leaves the text's run, so that every language's text fits; 0: no bound.
    int32_t room = 0;
    int32_t fontHeight;
    int32_t alignment;
    bool narrow; // every character advances by three quarters of the font height
    std::string faceName;
    bool multiLine = false; // the pen starts again at the anchor at every draw
    bool isButton = false;
    bool buttonEnabled = true;
    bool showArrow = false; // the game's pointer arrow points at it while hovered
    std::vector<GlyphEntry> glyphs;

private:
    // Renders one character into the cache and appends it; false when the widget had to close.
    bool RenderGlyph(class GlyphFont& font, uint32_t code);
};

// Colours of a text button.
inline constexpr Vector4 kButtonDisabledColor{0.2f, 0.2f, 0.2f, 1.0f};
inline constexpr Vector4 kButtonHoveredColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 kButtonIdleColor{178.0f / 255.0f, 178.0f / 255.0f, 178.0f / 255.0f, 1.0f};
