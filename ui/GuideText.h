#pragma once
#include "ui/SingleScreen.h"
#include "ui/SpriteGui.h"

#include <cstdint>

// The picture "ボールをゴールに導け" at half size.
class GuideText01 : public SpriteGui {
public:
    GuideText01();
};

// The goal message that drops in from above the top edge when a stage starts, stays a while and
// rises away again.
class GuideText : public SingleScreen<GuideText> {
public:
    // Built anew for every stage start (New); the previous one is retired.
    void Update() override;

    uint64_t updates = 0;

private:
    GuideText();
    friend SingleScreen;
};
