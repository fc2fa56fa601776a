#pragma once
#include "base/Math.h"
#include "engine/GameObject.h"
#include "render/HLSLObject.h"
#include "ui/CursorKind.h"

#include <cstdint>

// Widgets are laid out in percent of the 16:9 game viewport and sized in pixels of this design
// resolution, scaled to the viewport's width.
inline constexpr float kDesignWidth = 1920.0f;
inline constexpr float kDesignHeight = 1080.0f;

// Base of every on-screen 2D element: drawn by an effect, ticked for the hover test, and given the
// mouse buttons while shown. Screens give buttons their actions by overriding the hover and click
// operations.
class Gui : public HLSLObject, public GameObject {
public:
    // Anchored at (percentX, percentY) of the viewport; the design size gives the hit box and the
    // pivot (design pixels) displaces the drawn shape from the anchor.
    Gui(float percentX, float percentY, int32_t designWidth, int32_t designHeight, float pivotX,
        float pivotY);
    ~Gui() override;

    // The orthographic viewport matrix (x right, y down, origin top left) and technique "Main".
    void InitEffect(Effect* drawing) override;
    // Hidden for good; subclasses also drop their vertex buffer.
    virtual void Close();
    virtual void EventHoverBegin();
    virtual void EventHoverEnd();
    virtual void EventPress(MouseButtonEvent& event);
    virtual void EventClick(MouseButtonEvent& event);
    // The texts are shown in another language from now on: a widget that shows one shows it anew.
    virtual void EventLanguageChanged() {}

    // The hover test.
    void EventTick(float seconds) override;
    void EventMouseButtonDown(MouseButtonEvent& event) override;
    // Any button released over the widget clicks it.
    void EventMouseButtonUp(MouseButtonEvent& event) override;
    bool IsShownForInput() const override { return visible; }

    // scale × rotation about z × translation to the anchor plus the offset.
    Matrix GetWorldMatrix() const;
    void MoveByPercent(float dx, float dy);

    // Whether the hover test looks at the cursor now.
    virtual bool CanHover() const;
    // The anchor lies inside the viewport.
    bool AnchorOnScreen() const;
    // The hover follows the pointer, or the key focus while the keys or the pad were used last.
    void UpdateHover();
    // A button the keys and the pad can move the hover to.
    virtual bool TakesKeyFocus() const { return false; }
    // Left (-1) or Right (+1) while it has the key focus: true when it took the press itself (a
    // slider moves), false to let the focus move on.
    virtual bool StepSideways(int32_t) { return false; }
    // What the scene pass draws: shown, not closed, and something to show.
    virtual bool IsDrawable() const { return visible && !closed; }
    // Effect the scene pass draws the widget with.
    virtual const char* EffectKey() const { return "GUI-DEFAULT"; }

    float posX; // anchor, viewport pixels
    float posY;
    float rotation = 0.0f;     // degrees
    float scale;               // viewport width / design width
    int32_t layer = 4;         // 0 (top) to 4 (bottom)
    Vector4 color{1, 1, 1, 1}; // multiply colour
    bool visible = true;
    float basePosX; // anchor and scale at construction, for animations
    float basePosY;
    float baseScale;
    float offsetX; // drawn shape from the anchor (pen position for text), viewport pixels
    float offsetY;
    float width; // hit box, centred on the anchor, viewport pixels
    float height;
    bool hovered = false;
    bool wasHovered = false; // hovered when the hover events were last sent
    bool pressed = false;    // left button went down over it and is still down
    bool closed = false;
};

// Viewport pixels of a percent position, and back.
float PercentToViewportX(float percent);
float PercentToViewportY(float percent);
float ViewportToPercentX(float pixels);
float ViewportToPercentY(float pixels);
