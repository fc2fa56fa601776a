/*
 * Draws real widgets through a GL scene and reads the picture back to check them pixel by pixel.
 * Each test builds its widgets, clears the scene, calls DrawGuiLayers and then samples single
 * pixels or compares whole pictures. The fixture owns the scene and gives the window the same
 * size, so a widget's position can be used directly as a pixel coordinate. No frames are run, so
 * state such as hover or the iris radius is set straight on the widget before the draw.
 */
#include "engine/EngineState.h"
#include "engine/Window.h"
#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "render/HLSL.h"
#include "render/support/GlScene.h"
#include "support/Effects.h"
#include "support/HostWindow.h"
#include "ui/Canvas_FadeAnimation.h"
#include "ui/FontGui.h"
#include "ui/GlyphCache.h"
#include "ui/GuiLayers.h"
#include "ui/MenuTextButton.h"
#include "ui/PanelGui.h"
#include "ui/SpriteGui.h"
#include "ui/Translation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <span>

namespace {

// Widgets drawn by the real device on a 1920 × 1080 picture, where one design pixel is one pixel.
class WidgetsOnScreen : public ::testing::Test, protected WindowInUse {
protected:
    void SetUp() override {
        scene = std::make_unique<GlScene>(1920, 1080);
        // A failed scene ends the set-up here, before any effect is loaded; gtest then skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(scene->Ready()) << scene->Error();
        window.width = 1920;
        window.height = 1080;
        LoadEffect("GUI-DEFAULT");
        LoadEffect("GUI-PANEL");
    }
    void TearDown() override {
        // The engine state goes first, while the scene its widgets drew with still exists.
        ResetEngineState();
        scene.reset();
    }
    // The brightest channel in a box of the picture.
    uint32_t Brightest(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) const {
        // The right and bottom edges are exclusive, and an empty box gives 0. Taking the largest
        // of the three channels makes ink of any colour count.
        uint32_t brightest = 0;
        for (uint32_t y = top; y < bottom; ++y) {
            for (uint32_t x = left; x < right; ++x) {
                const uint32_t pixel = scene->Pixel(x, y);
                brightest = std::max({brightest, Red(pixel), Green(pixel), Blue(pixel)});
            }
        }
        return brightest;
    }

    std::unique_ptr<GlScene> scene;
};

TEST_F(WidgetsOnScreen, JapaneseTextShowsTheHeavyFaceGlyphForGlyph) {
    const char32_t characters[] = {U'新', U'し', U'い', U'ゲ', U'ー', U'ム'};
    auto* text = new FontGui(Sjis("新しいゲーム"), 50, 50, 42, 1, false, kHeavyFaceName);
    ASSERT_EQ(text->glyphs.size(), 6u);
    // Every full-width character is 29 pixels wide here: half a pixel to the right puts each
    // quad's edges on pixel edges, so every texel lands on one pixel.
    text->posX += 0.5f;
    scene->Clear(0xFF000000u);
    DrawGuiLayers();

    // The expected picture is built from the rasterizer itself: the same face and size rendered
    // again, one glyph at a time, and laid out by hand along the pen.
    std::unique_ptr<GlyphFont> font = CreateGlyphFont(kHeavyFaceName, 42);
    const FontMetrics metrics = font->Metrics();
    const float width = text->TextWidth();
    float pen = 0.0f;
    size_t compared = 0;
    size_t inked = 0;
    size_t differing = 0;
    for (size_t i = 0; i < 6; ++i) {
        GlyphBitmap glyph;
        ASSERT_TRUE(font->RenderGlyph(characters[i], glyph));
        // The half-pixel shift above relies on an odd width: 29 / 2 = 14.5, and that half cancels
        // against the half added to posX.
        ASSERT_EQ(glyph.cellAdvance % 2, 1);
        // Each glyph is centred 21 pixels past the pen, half the font height of 42. The line as a
        // whole is centred on posX, hence the half width taken off.
        const float centre = text->posX + pen + 21.0f - width * 0.5f;
        const auto left =
            static_cast<int32_t>(std::lround(centre - static_cast<float>(glyph.cellAdvance) / 2));
        const int32_t top = 540 - 21;
        for (int32_t y = 0; y < metrics.height; ++y) {
            for (int32_t x = 0; x < glyph.cellAdvance; ++x) {
                // Cell coordinates become coordinates in the glyph's own bitmap, whose box starts
                // originX from the left and originY above the baseline, ascent rows down.
                // Positions outside the box still belong to the cell, and no ink is expected
                // there.
                const int32_t column = x - glyph.originX;
                const int32_t row = y - (metrics.ascent - glyph.originY);
                uint32_t expected = 0;
                if (column >= 0 && column < glyph.blackBoxWidth && row >= 0 && row < glyph.blackBoxHeight) {
                    // Levels run up to 16 and are stretched to a byte in whole numbers: 8 gives
                    // 127 and 16 gives 255. The tolerance of 2 below absorbs such rounding.
                    expected = glyph.levels[row * glyph.blackBoxWidth + column] * 255u / 16u;
                }
                const uint32_t pixel =
                    scene->Pixel(static_cast<uint32_t>(left + x), static_cast<uint32_t>(top + y));
                ++compared;
                inked += expected > 0;
                // White text on black: every channel carries the coverage.
                if (std::abs(static_cast<int>(Green(pixel)) - static_cast<int>(expected)) > 2 ||
                    Red(pixel) != Green(pixel) || Blue(pixel) != Green(pixel)) {
                    ++differing;
                }
            }
        }
        pen += static_cast<float>(text->glyphs[i].advance);
    }
    EXPECT_EQ(differing, 0u) << "of " << compared << " pixels";
    EXPECT_GT(inked, compared / 5); // a heavy face covers much of its cells
    // Nothing is drawn outside the line.
    EXPECT_EQ(Brightest(700, 500, 1220, 518), 0u);
    // The line starts at row 519 and is 42 rows high, so 561 is the first row below it.
    EXPECT_EQ(Brightest(700, 561, 1220, 580), 0u);
}

TEST_F(WidgetsOnScreen, ButtonTextIsTintedByItsState) {
    struct Case {
        float y;
        bool enabled;
        bool hovered;
        uint32_t brightest;
    };
    // As shares of full white, 51 is 20 % of 255 and 178 about 70 %. All three buttons go into one
    // picture, centred on rows 216, 540 and 864, so the 42-row boxes read below don't overlap.
    const Case cases[] = {{20, false, false, 51}, {50, true, false, 178}, {80, true, true, 255}};
    for (const Case& c : cases) {
        auto* button = new MenuTextButton(Translated("設定"), 50, c.y, 42, false);
        button->buttonEnabled = c.enabled;
        button->hovered = c.hovered;
    }
    scene->Clear(0xFF000000u);
    DrawGuiLayers();
    for (const Case& c : cases) {
        const auto centre = static_cast<uint32_t>(1080 * c.y / 100);
        EXPECT_NEAR(Brightest(900, centre - 21, 1020, centre + 21), c.brightest, 2) << c.y;
    }
}

TEST_F(WidgetsOnScreen, FadeIrisCoversEverythingButItsCircle) {
    PanelGui* panel = Canvas_FadeAnimation::Get()->Panel();
    struct Case {
        float radius;
        uint32_t x, y;
        bool clear;
    };
    // The distance from the middle of the picture decides each case: with radius 300, a point 280
    // pixels away is inside and one 320 away is outside. The corner points lie about 1095 pixels
    // away (955 across, 535 down), beyond 300 but well within 2304. Radius 0 leaves no hole, even
    // at the centre.
    const Case cases[] = {
        {0, 960, 540, false},         {300, 960, 540, true}, {300, 960 + 280, 540, true},
        {300, 960 + 320, 540, false}, {300, 5, 5, false},    {2304, 5, 5, true},
        {2304, 1915, 1075, true},
    };
    for (const Case& c : cases) {
        panel->innerBorderRadius = c.radius;
        scene->Clear(0xFF2040C0u);
        DrawGuiLayers();
        const uint32_t pixel = scene->Pixel(c.x, c.y);
        EXPECT_EQ(pixel & 0xFFFFFFu, c.clear ? 0x2040C0u : 0u) << c.radius << " at " << c.x << "," << c.y;
    }
}

TEST_F(WidgetsOnScreen, SpritesCutToWhatShowsDrawTheSamePixelsAsTheWholeQuad) {
    // Pictures with wide transparent margins, at full size and smaller, over a colour that any
    // stray texel would change.
    struct Case {
        const char* path;
        int32_t width, height;
        float scale;
    };
    const Case cases[] = {
        {"resources/sprites/title-side-area.png", 1920, 1080, 1.0f},
        {"resources/sprites/title-side-area.png", 1920, 1080, 0.5f},
        {"resources/sprites/logo1.png", 720, 720, 0.27f},
    };
    new PanelGui(50, 50, 1920, 1080, {0.2f, 0.6f, 0.9f, 1}, 0, 0.0f); // drawn first, below
    for (const Case& c : cases) {
        auto* sprite = new SpriteGui(c.path, 50, 50, c.width, c.height);
        ASSERT_NE(sprite->texture, nullptr) << c.path;
        sprite->scale = c.scale;
        const std::span<const uint8_t> cut = sprite->vertexBuffer->Contents();
        // A copy, because draw below overwrites the buffer this span looks into.
        std::vector<uint8_t> cutQuad(cut.begin(), cut.end());
        PositionUvVertex whole[4];
        BuildSpriteQuad({}, c.width, c.height, whole);
        // If the corners were equal, both pictures would come from the same quad and the
        // comparison would prove nothing.
        ASSERT_NE(std::memcmp(cutQuad.data(), whole, sizeof(whole)), 0) << c.path << ": nothing was cut";
        const auto draw = [&](const void* quad) {
            std::memcpy(sprite->vertexBuffer->Lock(), quad, sizeof(whole));
            sprite->vertexBuffer->Unlock();
            scene->Clear(0xFF000000u);
            DrawGuiLayers();
            return scene->Picture();
        };
        const Image cutPicture = draw(cutQuad.data());
        const Image wholePicture = draw(whole);
        uint32_t differing = 0;
        uint32_t largest = 0;
        for (size_t i = 0; i < cutPicture.texels.size(); ++i) {
            const uint32_t a = cutPicture.texels[i];
            const uint32_t b = wholePicture.texels[i];
            if (a != b) {
                ++differing;
                for (int shift : {0, 8, 16}) {
                    largest =
                        std::max(largest, uint32_t(std::abs(int(a >> shift & 255) - int(b >> shift & 255))));
                }
            }
        }
        // Corners moved along the same mapping round a little differently: one step of a channel.
        EXPECT_LE(largest, 1u) << c.path << " at " << c.scale << ": " << differing << " pixels differ";
        // Closed so that the next case's sprite is drawn over the bare panel again.
        sprite->Close();
    }
}

} // namespace
