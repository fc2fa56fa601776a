/*
 * Picks the widget to point at and places, sizes and wobbles the arrow beside it. Follow computes
 * everything anew from the target on each call, so nothing carries over from the previous target.
 */
#include "ui/TextButtonArrow.h"

#include "engine/EngineState.h"
#include "engine/Window.h"
#include "ui/FontGui.h"
#include "ui/KeyFocus.h"

#include <cmath>

TextButtonArrow* TextButtonArrow::Instance = nullptr;

TextButtonArrow::TextButtonArrow()
    : SpriteGui("resources/sprites/text-button-arrow.png", 19, 68, 16, 16),
      referenceHeight(Window::Instance->width * 42 / 1920) {
    // At a window width of 1280 referenceHeight is 1280 * 42 / 1920 = 28.
    Instance = this;
    layer = 0;
    visible = false;
}

TextButtonArrow::~TextButtonArrow() {
    // A newer arrow may have taken over Instance, which must then stay set.
    if (Instance == this) {
        Instance = nullptr;
    }
}

namespace {
constexpr int32_t kReferenceFontHeight = 42;
}

Gui* FindArrowTarget() {
    if (KeyFocusDrives()) {
        Gui* focus = KeyFocus();
        // There is no fallback to a hovered text here while the keys drive.
        return focus != nullptr && focus->hovered && focus->inputEnabled ? focus : nullptr;
    }
    FontGui* found = nullptr;
    ForEachObject([&found](GameObject* object) {
        // The callback cannot end the visit, so this check keeps the first match.
        if (found != nullptr || !object->inputEnabled || object->objectType != ObjectType::Gui) {
            return;
        }
        auto* text = dynamic_cast<FontGui*>(object);
        if (text != nullptr && text->showArrow && text->hovered) {
            found = text;
        }
    });
    return found;
}

void TextButtonArrow::Follow(uint64_t milliseconds) {
    Gui* target = Engine().inputAllowed ? FindArrowTarget() : nullptr;
    if (target == nullptr) {
        visible = false;
        return;
    }
    posX = target->posX - target->width * 0.5f - static_cast<float>(Window::Instance->width) * 0.02f;
    posY = target->posY;
    visible = true;
    // Swings 3.5 pixels either way, about once every 0.9 s.
    posX += 3.5f * std::cos(static_cast<float>(milliseconds) * 0.007f);
    const auto* text = dynamic_cast<const FontGui*>(target);
    const int32_t fontHeight = text != nullptr ? text->fontHeight : kReferenceFontHeight;
    scale = static_cast<float>(fontHeight) / static_cast<float>(referenceHeight) * baseScale;
}
