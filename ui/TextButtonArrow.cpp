#include "ui/TextButtonArrow.h"

#include "engine/Window.h"
#include "ui/FontGui.h"

#include <cmath>

TextButtonArrow* TextButtonArrow::Instance = nullptr;

TextButtonArrow::TextButtonArrow()
    : SpriteGui("resources/sprites/text-button-arrow.png", 19, 68, 16, 16),
      referenceHeight(Window::Instance->width * 42 / 1920) {
    Instance = this;
    layer = 0;
    visible = false;
}

TextButtonArrow::~TextButtonArrow() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

FontGui* FindArrowTarget() {
    FontGui* found = nullptr;
    ForEachObject([&found](GameObject* object) {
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
    FontGui* text = inputAllowed ? FindArrowTarget() : nullptr;
    if (text == nullptr) {
        visible = false;
        return;
    }
    posX = text->posX - text->width * 0.5f - static_cast<float>(Window::Instance->width) * 0.02f;
    posY = text->posY;
    visible = true;
    posX += 3.5f * std::cos(static_cast<float>(milliseconds) * 0.007f);
    scale = static_cast<float>(text->fontHeight) / static_cast<float>(referenceHeight) * baseScale;
}
