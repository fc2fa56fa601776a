#pragma once
#include "ui/SingleScreen.h"

#include <cstdint>
#include <memory>

// The bridge to the next stage: five coloured bars slide in from the right, each carrying a strip
// of the logo, the whole logo pulses in the middle, then everything slides out to the left. Built
// over five frames; input waits until the picture has gone.
class CutInAnimationCanvas : public SingleScreen<CutInAnimationCanvas> {
public:
    // Built anew for every stage change (New); the previous one is retired as a replaced screen.
    void Update() override;

    uint64_t updates = 0;     // since every part was built
    uint64_t logoUpdates = 0; // since every bar reached the middle
    bool ready = false;       // every part built
    bool logoActive = true;   // the logo still pulses
    float logoTargetScale = 0.0f;

private:
    CutInAnimationCanvas();
    friend SingleScreen;

    // Lives as long as the canvas: a queued build step of a freed cut-in sees it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // One update of sliding; true once every bar has stopped in the middle.
    bool SlideBars();
    void AnimateLogo();
};
