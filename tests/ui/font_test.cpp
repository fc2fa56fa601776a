/*
 * Checks how text becomes cached glyph textures and then draw calls. A text's Shift-JIS bytes are
 * split into characters, each is looked up in a shared glyph cache or rendered into it, and the
 * widget keeps one entry per character with its advance. Drawing walks those entries with a pen
 * that must end where it began, while the hit box and the button colours are worked out in ticks.
 * The tests read the recorded textures and draws, and the last one feeds frame figures into the
 * debug text.
 */
#include "support/DebugRecorder.h"
#include "support/UiTest.h"

#include "engine/FrameStats.h"
#include "engine/FrameTiming.h"
#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "ui/DebugText.h"
#include "ui/FontGui.h"
#include "ui/GuiLayers.h"

#include <set>

namespace {

// Builds texts at the centre of the screen and reads back where their characters were drawn.
class FontTest : public UiTest {
protected:
    // Takes UTF-8 and converts it, because the widget itself works on Shift-JIS bytes.
    FontGui* Text(const std::string& utf8, int32_t fontHeight = 42, int32_t alignment = 1,
                  bool narrow = false, const std::string& face = kHeavyFaceName) {
        return new FontGui(Sjis(utf8), 50, 50, fontHeight, alignment, narrow, face);
    }
    // Pen x of each character drawn, in viewport pixels (the quad's centre).
    std::vector<Vector2> DrawnCentres() {
        // Old draws are dropped first. What follows holds the draws of every visible widget, so a
        // test has to close or hide earlier texts to get only its own characters.
        gpu.device.draws.clear();
        DrawGuiLayers();
        std::vector<Vector2> centres;
        for (const RecordedDraw& draw : gpu.device.draws) {
            const GpuProgram::Uniform& world = draw.uniforms.at("mat_World");
            // Elements 12 and 13 of the world matrix are its x and y translation.
            centres.push_back({world.values[12], world.values[13]});
        }
        return centres;
    }
};

TEST_F(FontTest, SameTextAtTheSameHeightSharesEveryGlyph) {
    FontGui* first = Text("ボタン");
    const size_t cached = GlyphCache().size();
    // The three characters differ, so each takes its own place in the cache.
    EXPECT_EQ(cached, 3u);
    FontGui* second = Text("ボタン");
    EXPECT_EQ(GlyphCache().size(), cached); // nothing rendered again
    ASSERT_EQ(second->glyphs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(second->glyphs[i].texture, first->glyphs[i].texture);
        EXPECT_EQ(second->glyphs[i].vertexBuffer, first->glyphs[i].vertexBuffer);
    }
    // Another height is another glyph; another face at the same height is not.
    Text("ボ", 48);
    EXPECT_EQ(GlyphCache().size(), cached + 1);
    FontGui* mono = Text("ボ", 42, 1, false, kMonospaceFaceName);
    // The cache goes by character code and height and leaves the face out, so whichever face
    // rendered a character first at that height is the one shown.
    EXPECT_EQ(mono->glyphs[0].texture, first->glyphs[0].texture);
}

TEST_F(FontTest, EachCharacterIsOneEntryWhateverItsByteCount) {
    FontGui* text = Text("ボAｱ");
    // The literal is split because a hex escape takes in every hex digit after it: written
    // together, 7B and the letter A would be read as one number.
    ASSERT_EQ(text->text, std::string("\x83\x7B"
                                      "A"
                                      "\xB1"));
    ASSERT_EQ(text->glyphs.size(), 3u);
    std::vector<uint32_t> codes;
    for (const CachedGlyph& glyph : GlyphCache()) {
        codes.push_back(glyph.code);
        EXPECT_EQ(glyph.fontHeight, 42);
    }
    // A two-byte character is stored as lead byte times 256 plus trail byte, so 83 7B becomes
    // 0x837B. The half-width katakana is a single byte, and the cache keeps the order of first
    // use.
    EXPECT_EQ(codes, (std::vector<uint32_t>{0x837B, 'A', 0xB1}));
}

TEST_F(FontTest, CharactersWithoutAGlyphAreLeftOut) {
    FontGui* text = Text("a≒b"); // ≒ is Shift-JIS 81 E0, missing from the face
    EXPECT_EQ(text->glyphs.size(), 2u);
    FontGui* cut = new FontGui("A\x83", 50, 50, 42, 1, false, kHeavyFaceName); // lead byte with no trail
    // The unfinished character is dropped and the widget stays open, so one damaged byte does not
    // lose the whole text.
    EXPECT_EQ(cut->glyphs.size(), 1u);
    EXPECT_FALSE(cut->closed);
}

TEST_F(FontTest, GlyphTextureIsTheCellWithWhiteSeventeenLevelAlpha) {
    FontGui* text = Text("ボ");
    ASSERT_EQ(text->glyphs.size(), 1u);
    auto* texture = static_cast<RecordingTexture*>(text->glyphs[0].texture);
    const Image& image = texture->data.faces[0][0];

    // Renders the same character directly, as a reference for the texture the widget made.
    std::unique_ptr<GlyphFont> font = CreateGlyphFont(kHeavyFaceName, 42);
    GlyphBitmap bitmap;
    ASSERT_TRUE(font->RenderGlyph(U'ボ', bitmap));
    const FontMetrics metrics = font->Metrics();
    // The texture covers the character's whole cell, advance by font height, and not just its
    // inked box.
    ASSERT_EQ(image.width, static_cast<uint32_t>(bitmap.cellAdvance));
    ASSERT_EQ(image.height, 42u);
    // Every inked pixel sits at the glyph origin below the ascent; the rest of the cell is clear.
    size_t inked = 0;
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            const int32_t column = static_cast<int32_t>(x) - bitmap.originX;
            // The box's top row is the ascent less the glyph's origin: with an ascent of 36 and an
            // origin of 30 it starts at row 6.
            const int32_t row = static_cast<int32_t>(y) - (metrics.ascent - bitmap.originY);
            // Outside the box a pixel is zero in all channels; inside it even an uninked pixel
            // keeps white with alpha 0.
            uint32_t expected = 0;
            if (column >= 0 && column < bitmap.blackBoxWidth && row >= 0 && row < bitmap.blackBoxHeight) {
                const uint32_t level = bitmap.levels[row * bitmap.blackBoxWidth + column];
                // Levels run from 0 to 16 and are stretched to an alpha of 0 to 255: level 8 gives
                // 127 and level 16 gives 255.
                expected = ((level * 255 / 16) << 24) | 0xFFFFFF;
                inked += level > 0;
            }
            ASSERT_EQ(image.At(x, y), expected) << x << "," << y;
        }
    }
    // Without this, an empty bitmap would pass the comparison above.
    EXPECT_GT(inked, 100u);
    EXPECT_EQ(text->glyphs[0].advance, bitmap.cellAdvance);
    EXPECT_EQ(texture->Levels(), 1u);
}

TEST_F(FontTest, SpaceIsAClearCellThatStillAdvances) {
    FontGui* text = Text("A A");
    ASSERT_EQ(text->glyphs.size(), 3u);
    const Image& space = static_cast<RecordingTexture*>(text->glyphs[1].texture)->data.faces[0][0];
    for (uint32_t texel : space.texels) {
        // Only the alpha matters here, since the colour of a clear pixel does not show.
        ASSERT_EQ(texel >> 24, 0u);
    }
    // A narrow character advances at least half the font height.
    EXPECT_EQ(text->glyphs[1].advance, 21);
    RunFrames(2); // begin play, then the first tick
    EXPECT_FLOAT_EQ(text->width, static_cast<float>(text->glyphs[0].advance * 2 + 21));
}

TEST_F(FontTest, NarrowTextsAdvanceThreeQuartersOfTheHeight) {
    FontGui* text = Text("12:34", 40, 1, true, kMonospaceFaceName);
    ASSERT_EQ(text->glyphs.size(), 5u);
    for (const GlyphEntry& glyph : text->glyphs) {
        // Three quarters of 40 is 30, for the colon as well as the digits, so a clock's text keeps
        // its width as the digits change.
        EXPECT_EQ(glyph.advance, 30);
    }
}

TEST_F(FontTest, AlignmentPlacesTheTextAroundTheAnchor) {
    // Two thirds of the 1920 by 1080 layout, which is where the factor 2/3 below comes from; the
    // anchor at 50% is then x = 640.
    UseViewport(1280, 720);
    for (int32_t alignment : {0, 1, 2, 7}) {
        FontGui* text = Text("AB", 42, alignment);
        const std::vector<Vector2> centres = DrawnCentres();
        ASSERT_EQ(centres.size(), 2u);
        const float w = text->TextWidth();
        EXPECT_FLOAT_EQ(w,
                        static_cast<float>(text->glyphs[0].advance + text->glyphs[1].advance) * 2.0f / 3.0f);
        // Shifts for alignments 0, 1, 2 and any other value, here 7. The 21 is half the font
        // height and is not scaled. With two advances of 30 the width is 40, and the first
        // character lands at 600, 641, 619 or 640.
        const float shifts[] = {-w, 21.0f - w * 0.5f, -21.0f, 0.0f};
        const float expected = 640.0f + shifts[alignment == 7 ? 3 : alignment];
        EXPECT_FLOAT_EQ(centres[0].x, expected) << alignment;
        EXPECT_FLOAT_EQ(centres[1].x, expected + static_cast<float>(text->glyphs[0].advance) * 2.0f / 3.0f);
        EXPECT_EQ(text->offsetX, 0.0f); // the pen goes back after every draw
        // Left open, this text would add its draws to the next alignment's.
        text->Close();
    }
}

TEST_F(FontTest, LineBreaksStartEachLineAtTheLeftInTheSamePlaceAtEveryDraw) {
    for (bool multiLine : {true, false}) {
        FontGui* text = Text("A\nB");
        text->multiLine = multiLine;
        ASSERT_EQ(text->glyphs.size(), 3u);
        EXPECT_TRUE(text->glyphs[1].lineBreak);
        // A break keeps its place in the glyph list but has no width and no texture, so three
        // entries give only two draws.
        EXPECT_EQ(text->glyphs[1].advance, 0);
        EXPECT_EQ(text->glyphs[1].texture, nullptr);
        std::vector<Vector2> first;
        // The second pass would show the text lower down if the line offset were carried over from
        // the first.
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<Vector2> centres = DrawnCentres();
            ASSERT_EQ(centres.size(), 2u);
            EXPECT_FLOAT_EQ(centres[1].x, centres[0].x);
            // The next line starts one font height lower.
            EXPECT_FLOAT_EQ(centres[1].y, centres[0].y + 42.0f);
            if (pass == 0) {
                first = centres;
            } else {
                EXPECT_FLOAT_EQ(centres[0].y, first[0].y) << "multi-line " << multiLine;
            }
        }
        EXPECT_EQ(text->offsetY, 0.0f) << "drawing leaves the pen where it was";
        text->Close();
    }
}

TEST_F(FontTest, EmptyTextKeepsTheCharactersShown) {
    FontGui* text = Text("ボ");
    const std::vector<GlyphEntry> before = text->glyphs;
    // The string becomes empty but the glyphs stay, so text and glyphs no longer match after this
    // call. To make a text disappear, hide or close it.
    text->SetText("");
    EXPECT_EQ(text->text, "");
    ASSERT_EQ(text->glyphs.size(), before.size());
    EXPECT_EQ(text->glyphs[0].texture, before[0].texture);
    // A text built empty has nothing to draw.
    FontGui* empty = Text("");
    EXPECT_TRUE(empty->glyphs.empty());
    EXPECT_FALSE(empty->IsDrawable());
    text->SetText(Sjis("タ"));
    // A text that is not empty does replace the old glyphs.
    EXPECT_NE(text->glyphs[0].texture, before[0].texture);
}

TEST_F(FontTest, ButtonColourFollowsItsState) {
    FontGui* button = Text("設定");
    button->isButton = true;
    button->inputEnabled = true;
    // Gets the frame that begins play over with, so that each case below needs one tick.
    RunFrames(1);
    struct Case {
        bool enabled;
        bool pointedAt;
        Vector4 color;
    };
    const Case cases[] = {
        {true, false, kButtonIdleColor},
        {true, true, kButtonHoveredColor},
        {false, true, kButtonDisabledColor},
    };
    for (const Case& c : cases) {
        button->buttonEnabled = c.enabled;
        // Both flags are cleared so that no case inherits the hover of the one before.
        button->hovered = false;
        button->wasHovered = false;
        // The button's anchor is the screen's centre, 960 by 540; x = 0 is well away from it.
        PointAt(c.pointedAt ? 960.0f : 0.0f, 540.0f);
        RunFrames(1);
        EXPECT_EQ(button->hovered, c.enabled && c.pointedAt); // a disabled button is never hovered
        gpu.device.draws.clear();
        DrawGuiLayers();
        ASSERT_FALSE(gpu.device.draws.empty());
        const GpuProgram::Uniform& color = gpu.device.draws[0].uniforms.at("mulColor");
        // The draw is checked by its red and alpha parts, the widget by its whole colour.
        EXPECT_FLOAT_EQ(color.values[0], c.color.x);
        EXPECT_FLOAT_EQ(color.values[3], 1.0f);
        EXPECT_EQ(button->color, c.color);
    }
    // A plain text keeps the colour it was given.
    FontGui* plain = Text("設定");
    plain->color = {1, 0, 0, 0.5f};
    // Hidden so that the first recorded draw belongs to the plain text.
    button->visible = false;
    gpu.device.draws.clear();
    DrawGuiLayers();
    EXPECT_FLOAT_EQ(gpu.device.draws[0].uniforms.at("mulColor").values[3], 0.5f);
}

TEST_F(FontTest, TheHitBoxGrowsToTheDrawnTextInATickNotInTheDraw) {
    FontGui* text = Text("新しいゲーム");
    // The constructor does not measure the text, so pointing at its outer characters can miss
    // until a tick has run.
    EXPECT_FLOAT_EQ(text->width, 42.0f); // the font size until the first tick
    DrawnCentres();
    EXPECT_FLOAT_EQ(text->width, 42.0f) << "drawing leaves the widget as it was";
    RunFrames(2); // begin play, then the first tick
    float advances = 0;
    for (const GlyphEntry& glyph : text->glyphs) {
        advances += static_cast<float>(glyph.advance);
    }
    EXPECT_FLOAT_EQ(text->width, advances);
    EXPECT_FLOAT_EQ(text->height, 42.0f);

    // A new scale reaches the hit box at the next tick; a draw in between leaves the old width.
    text->scale = 2.0f;
    DrawnCentres();
    EXPECT_FLOAT_EQ(text->width, advances);
    RunFrames(1);
    EXPECT_FLOAT_EQ(text->width, 2.0f * advances) << "the next tick follows the scale";
}

// A height of 0 gives no font. The widget closes itself and is left without glyphs, so callers
// still get a valid object.
TEST_F(FontTest, FontThatCannotBeMadeClosesTheWidget) {
    FontGui* text = Text("ボ", 0);
    EXPECT_TRUE(text->closed);
    EXPECT_TRUE(text->glyphs.empty());
}

} // namespace

namespace {

TEST_F(FontTest, DebugTextShowsTheFrameFiguresOnlyOnceReported) {
    auto* debug = new DebugText();
    RunFrames(1);
    EXPECT_EQ(debug->faceName, kMonospaceFaceName);
    // The summary is shared by the whole process, so an earlier test may already have reported
    // one; the empty case is checked only when it really is empty.
    if (LatestFrameSummary().empty()) {
        EXPECT_TRUE(debug->glyphs.empty()) << "no figures, nothing drawn";
    }

    FrameStats stats(SteadyNanoseconds());
    DebugRecorder debugLog;
    stats.FrameStarted(0);
    // The second start comes 1,000,000,000 nanoseconds after the first, so the figures cover one
    // frame in one second, or 1.0 fps.
    stats.FrameStarted(1'000'000'000);
    RunFrames(1);
    EXPECT_EQ(debug->text, LatestFrameSummary());
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // and leaves the measured times open.
    EXPECT_EQ(debug->text.rfind("1.0 fps  tick ", 0), 0u) << debug->text;
    // Holds because the summary is plain single-byte text and spaces have entries too.
    EXPECT_EQ(debug->glyphs.size(), debug->text.size()) << "one monospace cell per character";
}

} // namespace
