/*
 * Times the goal message by counting updates: 0 to 30 move it down, 31 steps of one percent, 31 to
 * 150 leave it still, and later ones raise it.
 */
#include "ui/GuideText.h"

namespace {
constexpr uint64_t kLastDropUpdate = 30;
constexpr uint64_t kLastRestingUpdate = 150;
} // namespace

GuideText01::GuideText01() : SpriteGui("resources/sprites/guid.png", 50, -20, 1382, 320) {
    scale *= 0.5f;
}

GuideText::GuideText() {
    AddGui(new GuideText01(), "ボールをゴールに導け");
}

void GuideText::Update() {
    if (updates <= kLastDropUpdate) {
        MovePercent(0, 1);
    }
    if (updates > kLastRestingUpdate) {
        MovePercent(0, -1);
    }
    ++updates;
}
