/*
 * Exercises widgets through real frames: layout from design pixels, hit testing and mouse events,
 * the radio group, sprite quads and the order of drawing. A test picks a viewport, creates widgets
 * with new, then moves the cursor or buttons and runs frames, and a change of input shows in the
 * widgets after the next RunFrames. The first frame after creation goes to begin play, so the
 * input tests run one before pointing. Drawing tests call DrawGuiLayers themselves and read the
 * draws recorded by gpu.device. Where a test sets no viewport it is 1920 by 1080, at which the
 * scale is 1.
 */
#include "support/DebugRecorder.h"
#include "support/UiTest.h"

#include "engine/EngineState.h"
#include "platform/PngFile.h"
#include "ui/GuiLayers.h"
#include "ui/Gui_RadioButton.h"
#include "ui/PanelGui.h"
#include "ui/SpriteGui.h"

#include <cstdio>
#include <cstring>
#include <tuple>

namespace {

// A panel that writes down its presses and clicks.
class ClickPanel : public PanelGui {
public:
    // Colour, border type and radius are fixed, so the tests vary nothing but anchor and size.
    ClickPanel(float percentX, float percentY, int32_t w, int32_t h)
        : PanelGui(percentX, percentY, w, h, {1, 1, 1, 1}, 0, 0) {
        inputEnabled = true;
    }
    // Counts first, then hands on to PanelGui, so the base class still does its own hover work.
    void EventHoverBegin() override {
        ++hoverBegins;
        PanelGui::EventHoverBegin();
    }
    // Unlike the other two overrides this one does not call PanelGui: a press is recorded and
    // nothing more.
    void EventPress(MouseButtonEvent& event) override { presses.push_back(event.button); }
    // The button is recorded first and the base click handling still runs, so the tests see the
    // widget's state after a real click.
    void EventClick(MouseButtonEvent& event) override {
        clicks.push_back(event.button);
        PanelGui::EventClick(event);
    }
    int hoverBegins = 0;
    std::vector<int32_t> presses;
    std::vector<int32_t> clicks;
};

using GuiTest = UiTest;

TEST_F(GuiTest, LayoutScalesDesignPixelsToTheViewportWidth) {
    UseViewport(1280, 720);
    auto* panel = new PanelGui(25, 50, 300, 90, {1, 1, 1, 1}, 0, 0, 30, -15);
    // 1280 of 1920 design pixels gives 2/3, and sizes and offsets follow it: 300 becomes 200, 90
    // becomes 60, 30 becomes 20 and -15 becomes -10.
    EXPECT_FLOAT_EQ(panel->scale, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(panel->width, 200.0f);
    EXPECT_FLOAT_EQ(panel->height, 60.0f);
    // The anchor is a percentage of each viewport side, not a design pixel value: 25 % of 1280 and
    // 50 % of 720.
    EXPECT_FLOAT_EQ(panel->posX, 320.0f);
    EXPECT_FLOAT_EQ(panel->posY, 360.0f);
    EXPECT_FLOAT_EQ(panel->offsetX, 20.0f);
    EXPECT_FLOAT_EQ(panel->offsetY, -10.0f);
    EXPECT_EQ(panel->basePosX, panel->posX);
    EXPECT_EQ(panel->baseScale, panel->scale);
    EXPECT_EQ(panel->layer, 4);
    EXPECT_EQ(panel->objectType, ObjectType::Gui);

    // Moves are relative and each axis uses its own side: 320 + 128 = 448 and 360 - 36 = 324.
    panel->MoveByPercent(10, -5);
    EXPECT_FLOAT_EQ(panel->posX, 448.0f);
    EXPECT_FLOAT_EQ(panel->posY, 324.0f);

    // scale, then a quarter turn, then to the anchor plus the offset.
    panel->rotation = 90.0f;
    // The 3 shrinks to 2, the quarter turn takes it from +x to +y, and anchor plus offset put it
    // at (468, 316). Translating before the rotation would swing the anchor itself around the
    // origin.
    const Vector3 corner = Vec3TransformCoord({3, 0, 0}, panel->GetWorldMatrix());
    EXPECT_NEAR(corner.x, 448.0f + 20.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 324.0f - 10.0f + 2.0f, 1e-3f);
}

TEST_F(GuiTest, OrthographicMatrixPutsTheOriginTopLeft) {
    UseViewport(1280, 720);
    auto* panel = new PanelGui(50, 50, 10, 10, {1, 1, 1, 1}, 0, 0);
    // Called by hand because the matrix is read without running a frame.
    panel->InitEffect(panel->effect);
    // Viewport y grows downwards and clip space y upwards, so y = 0 has to map to +1 and y = 720
    // to -1.
    const Vector3 topLeft = Vec3TransformCoord({0, 0, 0}, panel->matProj);
    const Vector3 bottomRight = Vec3TransformCoord({1280, 720, 0}, panel->matProj);
    EXPECT_FLOAT_EQ(topLeft.x, -1.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, -1.0f);
}

struct HoverCase {
    float dx, dy; // cursor from the anchor, viewport pixels
    bool hovered;
};

TEST_F(GuiTest, HitBoxIncludesItsBounds) {
    window.viewportX = 7; // the cursor is measured from the viewport's corner
    window.viewportY = 3;
    auto* panel = new ClickPanel(50, 50, 300, 100);
    // The cases add their distances to exactly this point, so with another anchor their results
    // would mean nothing.
    ASSERT_EQ(panel->posX, 960.0f);
    ASSERT_EQ(panel->posY, 540.0f);
    // Half of 300 by 100 is 150 by 50, and the bounds belong to the box: 150 hits, 151 misses. The
    // corner (150, 50) hits too, while one axis out of range is enough to miss.
    const HoverCase cases[] = {
        {0, 0, true},   {150, 0, true}, {151, 0, false}, {-150, 0, true}, {-151, 0, false},  {0, 50, true},
        {0, 51, false}, {0, -50, true}, {0, -51, false}, {150, 50, true}, {151, -50, false},
    };
    RunFrames(1); // begin play
    for (const HoverCase& c : cases) {
        PointAt(960 + c.dx, 540 + c.dy);
        RunFrames(1);
        EXPECT_EQ(panel->hovered, c.hovered) << c.dx << "," << c.dy;
    }
}

TEST_F(GuiTest, HitBoxOnA1280PixelViewport) {
    UseViewport(1280, 720);
    // 300 design pixels are 200 here, so the half width is 100. A box left unscaled would reach
    // 150 and still be hit at 101.
    auto* panel = new ClickPanel(50, 50, 300, 300);
    RunFrames(1);
    PointAt(640 + 100, 360);
    RunFrames(1);
    EXPECT_TRUE(panel->hovered);
    PointAt(640 + 101, 360);
    RunFrames(1);
    EXPECT_FALSE(panel->hovered);
}

TEST_F(GuiTest, HoverEventsOnlyOnChangeAndTheCursorFollows) {
    auto* panel = new ClickPanel(50, 50, 100, 100);
    RunFrames(1);
    PointAt(960, 540);
    // Three frames over the panel count as one hover begin, because the event belongs to the
    // change of hovered and not to its value.
    RunFrames(3);
    EXPECT_EQ(panel->hoverBegins, 1);
    EXPECT_EQ(RequestedCursor(), CursorKind::MOUSE_HAND);
    PointAt(0, 0);
    RunFrames(1);
    EXPECT_FALSE(panel->hovered);
    EXPECT_EQ(RequestedCursor(), CursorKind::MOUSE_ARROW);
}

TEST_F(GuiTest, AnchorOutsideTheViewportIsNeverHovered) {
    // Wide enough to reach the cursor, but anchored just off each edge.
    auto* right = new ClickPanel(100, 50, 1000, 1000);
    // -1 % is x = -19.2, so the box reaches to 480.8 and contains the later cursor position at 10.
    auto* left = new ClickPanel(-1, 50, 1000, 1000);
    auto* below = new ClickPanel(50, 100, 3000, 1000);
    // 99.9 % is x = 1918.08, just inside. The box is as large as the one on the right edge, so the
    // different result comes from the anchor alone.
    auto* inside = new ClickPanel(99.9f, 50, 1000, 1000);
    RunFrames(1);
    PointAt(1900, 540);
    RunFrames(1);
    EXPECT_FALSE(right->hovered);
    EXPECT_FALSE(below->hovered);
    EXPECT_TRUE(inside->hovered);
    PointAt(10, 540);
    RunFrames(1);
    EXPECT_FALSE(left->hovered);
}

TEST_F(GuiTest, HoverStaysUnchangedWhileTheTestIsOff) {
    auto* panel = new ClickPanel(50, 50, 100, 100);
    RunFrames(1);
    PointAt(960, 540);
    RunFrames(1);
    ASSERT_TRUE(panel->hovered);
    PointAt(0, 0);
    // With input off the hit test is skipped rather than answered with false, so hovered keeps its
    // last value although the cursor has left.
    Engine().inputAllowed = false;
    RunFrames(1);
    EXPECT_TRUE(panel->hovered);
    Engine().inputAllowed = true;
    // Hiding works the same way: the old value stays until the panel is visible and tested again.
    panel->visible = false;
    RunFrames(1);
    EXPECT_TRUE(panel->hovered);
    panel->visible = true;
    RunFrames(1);
    EXPECT_FALSE(panel->hovered);
}

TEST_F(GuiTest, AnyButtonReleasedOverAWidgetClicksIt) {
    auto* panel = new ClickPanel(50, 50, 100, 100);
    RunFrames(1);
    PointAt(960, 540);
    // The move gets a frame of its own so that hovered is set before the button goes down.
    RunFrames(1);
    host.Press(vk::RightButton);
    RunFrames(1);
    EXPECT_FALSE(panel->pressed); // only the left button presses
    host.Release(vk::RightButton);
    RunFrames(1);
    // The recorded codes are 1 for the right button and 0 for the left.
    EXPECT_EQ(panel->presses, (std::vector<int32_t>{1}));
    EXPECT_EQ(panel->clicks, (std::vector<int32_t>{1}));
    EXPECT_EQ(RequestedCursor(), CursorKind::MOUSE_ARROW);

    host.Press(vk::LeftButton);
    RunFrames(1);
    EXPECT_TRUE(panel->pressed);
    host.Release(vk::MiddleButton); // never went down: nothing happens
    // Both releases arrive in the same frame. Had the middle one counted, clicks would hold a
    // third entry.
    host.Release(vk::LeftButton);
    RunFrames(1);
    EXPECT_FALSE(panel->pressed);
    EXPECT_EQ(panel->clicks, (std::vector<int32_t>{1, 0}));
    // The click clears hovered; the next test sets it again without a new hover event.
    EXPECT_EQ(panel->hoverBegins, 1);
    EXPECT_TRUE(panel->hovered);
}

TEST_F(GuiTest, ReleaseAfterPressingElsewhereStillClicksAndHiddenWidgetsGetNothing) {
    auto* panel = new ClickPanel(50, 50, 100, 100);
    RunFrames(1);
    PointAt(0, 0);
    // The press lands in the viewport's corner, away from the panel's box of 910 to 1010 by 490 to
    // 590. The click depends on where the button comes up, not on where it went down.
    host.Press(vk::LeftButton);
    RunFrames(1);
    PointAt(960, 540);
    RunFrames(1);
    host.Release(vk::LeftButton);
    RunFrames(1);
    EXPECT_TRUE(panel->presses.empty());
    EXPECT_EQ(panel->clicks, (std::vector<int32_t>{0}));

    // One more frame under the cursor before hiding, so that the missing click is due to visible
    // and not to a lost hover.
    RunFrames(1);
    panel->visible = false;
    ClickWith(vk::LeftButton);
    EXPECT_EQ(panel->clicks.size(), 1u);
}

TEST_F(GuiTest, RadioButtonsFormOneGroup) {
    Gui_RadioButton* buttons[3] = {new Gui_RadioButton(20, 50), new Gui_RadioButton(50, 50),
                                   new Gui_RadioButton(80, 50)};
    // The group is one shared list in order of creation. The exact comparison also requires that
    // no button of an earlier test is left in it.
    EXPECT_EQ(Gui_RadioButton::All(), (std::vector<Gui_RadioButton*>{buttons[0], buttons[1], buttons[2]}));
    EXPECT_EQ(buttons[0]->innerBorderRadius, 24.0f);
    EXPECT_EQ(buttons[0]->outerBorderRadius, 32.0f);
    EXPECT_EQ(buttons[1]->dot->posX, buttons[1]->posX);
    // The dot shares the button's anchor from the start and takes up no room until its button is
    // selected.
    EXPECT_EQ(buttons[1]->dot->scale, 0.0f);
    RunFrames(1);

    PointAt(960, 540);
    RunFrames(1);
    ClickWith(vk::LeftButton);
    EXPECT_TRUE(buttons[1]->selected);
    EXPECT_FALSE(buttons[1]->inputEnabled); // the selected one takes no more clicks

    // 1536 is 80 % of 1920, the third button's anchor.
    PointAt(1536, 540);
    RunFrames(1);
    ClickWith(vk::LeftButton);
    EXPECT_FALSE(buttons[1]->selected);
    // Deselecting has to give the input back, or a button could be chosen once and never again.
    EXPECT_TRUE(buttons[1]->inputEnabled);
    EXPECT_TRUE(buttons[2]->selected);
    EXPECT_FALSE(buttons[0]->selected);

    // Back on the middle one: it is clickable again.
    PointAt(960, 540);
    RunFrames(1);
    ClickWith(vk::LeftButton);
    EXPECT_TRUE(buttons[1]->selected);
    EXPECT_FALSE(buttons[2]->selected);
}

TEST_F(GuiTest, RadioDotGrowsInAndShrinksOutByAFifthPerFrame) {
    auto* first = new Gui_RadioButton(20, 50);
    auto* second = new Gui_RadioButton(80, 50);
    RunFrames(1);
    // Setting the flag is enough to start the animation, since the dot moves one step per frame
    // towards the size that selected asks for.
    first->selected = true;
    // Five steps of 0.2 reach the full size; the sixth frame shows that the growth stops there.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (float scale : expected) {
        RunFrames(1);
        EXPECT_NEAR(first->dot->scale, scale, 1e-5f);
    }
    EXPECT_EQ(first->dot->scale, first->dot->baseScale); // never passes its size
    MouseButtonEvent click;
    // Called directly, so neither cursor nor hover is needed. Selecting the second button also
    // deselects the first.
    second->EventClick(click);
    RunFrames(3);
    // Both dots move at once: after three frames the first is down from 1 to 0.4 and the second up
    // to 0.6.
    EXPECT_NEAR(first->dot->scale, 0.4f, 1e-5f);
    EXPECT_NEAR(second->dot->scale, 0.6f, 1e-5f);
    RunFrames(3);
    // Two steps bring 0.4 to 0 and the third must not go below. The exact comparison needs the
    // scale to be clamped, as repeated float subtraction might miss 0 by a little.
    EXPECT_EQ(first->dot->scale, 0.0f);
}

// Copies the four corners out of the vertex buffer as raw bytes. The sprite must still have its
// buffer, so this cannot be used after Close.
std::vector<PositionUvVertex> Quad(const SpriteGui& sprite) {
    std::vector<PositionUvVertex> quad(4);
    std::memcpy(quad.data(), sprite.vertexBuffer->Contents().data(), 4 * sizeof(PositionUvVertex));
    return quad;
}

TEST_F(GuiTest, SpriteQuadShowsTheSourceRectangleWithTheInset) {
    // No picture on disk: the sprite stays, untextured, and the debug output names the file.
    DebugRecorder debugLog;
    auto* whole = new SpriteGui("resources/sprites/none.png", 50, 50, 64, 32);
    EXPECT_EQ(debugLog.Text(),
              "[ SpriteGui ] (resources/sprites/none.png): テクスチャの作成に失敗しました\n");
    EXPECT_FALSE(whole->closed);
    EXPECT_EQ(whole->texture, nullptr);
    // Four vertices of 20 bytes: three floats of position and two of texture coordinates.
    ASSERT_EQ(whole->vertexBuffer->Size(), 80u);
    const std::vector<PositionUvVertex> full = Quad(*whole);
    // Each row is x, y, u, v, in triangle strip order: top left, top right, bottom left, bottom
    // right, measured from the centre. The inset of 0.0001 moves the left and top edges, while
    // right and bottom stay at 1.
    const float expected[4][4] = {
        {-32, -16, 0.0001f, 0.0001f}, {32, -16, 1, 0.0001f}, {-32, 16, 0.0001f, 1}, {32, 16, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(full[i].position.x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(full[i].position.y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(full[i].uv.x, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(full[i].uv.y, expected[i][3]) << i;
    }

    // The source is 32 by 16 texels, so the quad spans 16 to each side and 8 up and down. u runs
    // from 16/64 = 0.25 plus the inset to 48/64 = 0.75.
    auto* part = new SpriteGui("resources/sprites/none.png", 50, 50, 64, 32, {16, 8, 48, 24});
    const std::vector<PositionUvVertex> cut = Quad(*part);
    EXPECT_FLOAT_EQ(cut[0].position.x, -16.0f);
    EXPECT_FLOAT_EQ(cut[0].position.y, -8.0f);
    EXPECT_FLOAT_EQ(cut[0].uv.x, 0.25f + 0.0001f);
    EXPECT_FLOAT_EQ(cut[0].uv.y, 0.25f + 0.0001f);
    EXPECT_FLOAT_EQ(cut[3].position.x, 16.0f);
    EXPECT_FLOAT_EQ(cut[3].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(cut[3].uv.y, 0.75f);
    // The hit box is the whole texture's size.
    EXPECT_FLOAT_EQ(part->width, 64.0f);
}

TEST(SpriteVisiblePart, TransparentMarginsAreCutWithRoomForTheFilter) {
    // 200 × 100, transparent but for the texels given; alpha 1 of 255 still shows.
    const auto picture = [](std::initializer_list<std::pair<uint32_t, uint32_t>> shown) {
        // Transparent white: every colour bit is set, so a test of anything but the alpha byte
        // would find the whole picture showing.
        Image image(200, 100, 0x00FFFFFFu);
        for (const auto& [x, y] : shown) {
            image.At(x, y) = 0x01000000u;
        }
        return image;
    };
    struct Case {
        const char* what;
        Image image;
        SourceRect source;
        SourceRect expected;
    };
    // The margin is 32 texels, and right and bottom are exclusive: texel (100, 50) gives left 100
    // - 32 = 68 and right 101 + 32 = 133. Results are clamped to the source, so in the fourth case
    // a top of 60 - 32 = 28 becomes 40. An empty source stands for the whole picture, and when
    // nothing shows the result is an empty rectangle at the source's top left corner.
    const Case cases[] = {
        {"one texel, 32 around it", picture({{100, 50}}), {}, {68, 18, 133, 83}},
        {"two texels span the box", picture({{40, 10}, {150, 60}}), {}, {8, 0, 183, 93}},
        {"clamped at the edges", picture({{0, 0}, {199, 99}}), {}, {0, 0, 200, 100}},
        {"only within the source", picture({{5, 5}, {150, 60}}), {100, 40, 200, 100}, {118, 40, 183, 93}},
        {"nothing shows", picture({}), {}, {0, 0, 0, 0}},
        {"nothing shows in the source", picture({{5, 5}}), {100, 40, 200, 100}, {100, 40, 100, 40}},
    };
    for (const Case& c : cases) {
        const SourceRect part = VisiblePart(c.image, c.source);
        EXPECT_EQ(std::tie(part.left, part.top, part.right, part.bottom),
                  std::tie(c.expected.left, c.expected.top, c.expected.right, c.expected.bottom))
            << c.what;
    }
}

TEST_F(GuiTest, ASpriteDrawsOnlyThePartOfItsPictureThatShows) {
    // Opaque in the left quarter of a 256 × 64 picture: the quad keeps the whole picture's frame.
    Image image(256, 64, 0);
    for (uint32_t y = 0; y < 64; ++y) {
        for (uint32_t x = 0; x < 64; ++x) {
            image.At(x, y) = 0xFF804020u;
        }
    }
    const std::string path = ::testing::TempDir() + "left-quarter.png";
    std::string error;
    // The sprite loads its picture from disk, so the file has to exist before the sprite is built.
    ASSERT_TRUE(SavePngFile(image, path, error)) << error;
    auto* sprite = new SpriteGui(path, 50, 50, 256, 64);
    ASSERT_NE(sprite->texture, nullptr);
    const std::vector<PositionUvVertex> quad = Quad(*sprite);
    EXPECT_FLOAT_EQ(quad[0].position.x, -128.0f);
    // 64 opaque columns plus the margin of 32 make 96, which puts the right edge at -32.
    // Vertically the opaque part already fills the picture, so the margin is clamped away.
    EXPECT_FLOAT_EQ(quad[3].position.x, -128.0f + 96.0f);
    EXPECT_FLOAT_EQ(quad[0].position.y, -32.0f);
    EXPECT_FLOAT_EQ(quad[3].position.y, 32.0f);
    EXPECT_FLOAT_EQ(quad[0].uv.x, 0.0001f);
    EXPECT_FLOAT_EQ(quad[3].uv.x, 0.0001f + (1 - 0.0001f) * 96.0f / 256.0f) << "on the whole quad's mapping";
    EXPECT_FLOAT_EQ(quad[3].uv.y, 1.0f);
    EXPECT_FLOAT_EQ(sprite->width, 256.0f) << "the hit box stays the picture's";
    std::remove(path.c_str());
}

TEST_F(GuiTest, ClosingHidesForGoodAndDropsTheQuad) {
    auto* sprite = new SpriteGui("resources/sprites/none.png", 50, 50, 8, 8);
    auto* panel = new PanelGui(50, 50, 8, 8, {1, 1, 1, 1}, 0, 0);
    sprite->Close();
    panel->Close();
    EXPECT_TRUE(sprite->closed);
    EXPECT_FALSE(sprite->visible);
    EXPECT_EQ(sprite->vertexBuffer, nullptr);
    EXPECT_EQ(panel->vertexBuffer, nullptr);
    sprite->visible = true; // a screen showing it again does not bring it back
    panel->visible = true;
    DrawGuiLayers();
    EXPECT_TRUE(gpu.device.draws.empty());
}

// Reads the first component. at() does not create missing entries, so a uniform that was not
// recorded cannot pass as 0.
float UniformFloat(const RecordedDraw& draw, const std::string& name) {
    return draw.uniforms.at(name).values[0];
}

TEST_F(GuiTest, PanelParametersScaleTheRadiiToTheViewport) {
    UseViewport(1280, 720);
    // Border type 2 puts the radius into the inner field and type 0 into the outer one; the other
    // field stays 0.
    auto* ring = new PanelGui(50, 50, 300, 150, {0.5f, 0.25f, 1, 0.75f}, 2, 24, 6, 0);
    auto* box = new PanelGui(50, 50, 300, 150, {1, 1, 1, 1}, 0, 24);
    EXPECT_EQ(ring->innerBorderRadius, 24.0f);
    EXPECT_EQ(ring->outerBorderRadius, 0.0f);
    EXPECT_EQ(box->outerBorderRadius, 24.0f);
    EXPECT_EQ(box->innerBorderRadius, 0.0f);
    ASSERT_EQ(ring->vertexBuffer->Size(), 48u);
    // Hidden so that the single recorded draw belongs to the ring.
    box->visible = false;
    DrawGuiLayers();
    ASSERT_EQ(gpu.device.draws.size(), 1u);
    const RecordedDraw& draw = gpu.device.draws[0];
    EXPECT_EQ(draw.type, PrimitiveType::TriangleStrip);
    EXPECT_EQ(draw.count, 4u);
    EXPECT_EQ(draw.stride, 12u);
    EXPECT_EQ(draw.format, VertexFormat::Position);
    // The field keeps design pixels and the scaling happens on the way to the shader: 24 × 2/3 =
    // 16.
    EXPECT_FLOAT_EQ(UniformFloat(draw, "innerBorderRadius"), 16.0f);
    EXPECT_FLOAT_EQ(UniformFloat(draw, "outerBorderRadius"), 0.0f);
    EXPECT_FLOAT_EQ(UniformFloat(draw, "width"), 200.0f);
    EXPECT_FLOAT_EQ(UniformFloat(draw, "height"), 100.0f);
    EXPECT_EQ(draw.uniforms.at("enum_BorderType").integer, 2);
    const GpuProgram::Uniform& screenPos = draw.uniforms.at("vec_ScreenPos");
    // The offset of 6 becomes 4 and is part of the screen position. The translation in
    // mat_World_OnlyPosition, element 12 for x, is the bare anchor at 640.
    EXPECT_FLOAT_EQ(screenPos.values[0], 640.0f + 4.0f);
    EXPECT_FLOAT_EQ(screenPos.values[1], 360.0f);
    EXPECT_FLOAT_EQ(draw.uniforms.at("mulColor").values[3], 0.75f);
    EXPECT_FLOAT_EQ(draw.uniforms.at("mat_World_OnlyPosition").values[12], 640.0f);
}

TEST_F(GuiTest, LayersDrawBottomFirstInRegistryOrder) {
    // Layer 4, which the untouched widgets keep, is drawn first and layer 0 last. Within a layer
    // the order of creation decides, so bottomFirst comes before bottomSecond.
    auto* top = new PanelGui(50, 50, 10, 10, {1, 1, 1, 1}, 0, 0);
    auto* bottomFirst = new SpriteGui("resources/sprites/none.png", 50, 50, 8, 8);
    auto* middle = new PanelGui(50, 50, 10, 10, {1, 1, 1, 1}, 0, 0);
    auto* bottomSecond = new PanelGui(50, 50, 10, 10, {1, 1, 1, 1}, 0, 0);
    auto* outOfRange = new PanelGui(50, 50, 10, 10, {1, 1, 1, 1}, 0, 0);
    auto* hidden = new PanelGui(50, 50, 10, 10, {1, 1, 1, 1}, 0, 0);
    auto* faded = new SpriteGui("resources/sprites/none.png", 50, 50, 8, 8);
    top->layer = 0;
    middle->layer = 2;
    // Layer 5 lies outside the range that is drawn. Hidden and fully transparent widgets are left
    // out as well, so seven widgets give four draws.
    outOfRange->layer = 5;
    hidden->visible = false;
    faded->color.w = 0.0f;
    DrawGuiLayers();
    std::vector<const GpuVertexBuffer*> order;
    for (const RecordedDraw& draw : gpu.device.draws) {
        // Each widget has its own vertex buffer, so the buffer's address tells which widget a draw
        // came from.
        order.push_back(draw.vertices);
    }
    EXPECT_EQ(order, (std::vector<const GpuVertexBuffer*>{
                         bottomFirst->vertexBuffer.get(), bottomSecond->vertexBuffer.get(),
                         middle->vertexBuffer.get(), top->vertexBuffer.get()}));
    EXPECT_EQ(gpu.device.draws[0].format, VertexFormat::PositionUv); // the sprite, through GUI-DEFAULT
    EXPECT_EQ(gpu.device.draws[1].format, VertexFormat::Position);
}

} // namespace
