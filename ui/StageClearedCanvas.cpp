#include "ui/StageClearedCanvas.h"

#include "platform/GlyphRasterizer.h"
#include "ui/BestTime.h"
#include "ui/FontGui.h"
#include "ui/MenuTextButtons.h"
#include "ui/SpriteGui.h"
#include "ui/Translation.h"

#include <cmath>
#include <fmt/format.h>

namespace {
constexpr int32_t kStageSeconds = 60;
constexpr Vector4 kInk{74.0f / 255.0f, 44.0f / 255.0f, 24.0f / 255.0f, 1.0f};
} // namespace

int32_t ClearTimeSeconds(float secondsLeft) {
    return kStageSeconds - static_cast<int32_t>(std::ceil(secondsLeft));
}

StageClearedCanvas::StageClearedCanvas() {
    AddGui(new SpriteGui("resources/sprites/clear.png", 50, 50, 824, 568), "sprite");
    AddGui(new MenuRowButton(Text_BackToTitleAtClear), "title");
    AddGui(new MenuRowButton(Text_NextGame), "next");
    AddGui(new MenuRowButton(Text_Retry_InClear), "retry");
    // The clear time's dark band and the panel between the band and the buttons.
    auto* clearTime = new FontGui(Translated(N_("クリアタイム:")), 50, 51, 52, 1, false, kHeavyFaceName);
    clearTime->room = 500;
    AddGui(clearTime, "text-clear-time");
    // Between the clear time's band and the buttons, in the panel's ink.
    auto* best = new FontGui(Translated(N_("ベスト:")), 50, 57.6f, 34, 1, false, kHeavyFaceName);
    best->room = 700;
    best->color = kInk;
    best->visible = false;
    AddGui(best, "text-best");
    // A sticker on the panel's top right corner, over the ribbon's end.
    auto* badge = new SpriteGui("resources/sprites/new-record.png", 67, 31, 320, 128);
    badge->rotation = 12.0f;
    badge->visible = false;
    AddGui(badge, "new-record");
}

void StageClearedCanvas::SetBest(uint32_t bestTicks, bool newRecord) {
    if (FontGui* text = GetGui<FontGui>("text-best")) {
        text->SetCaption([bestTicks] { return TrFormat("ベスト: {}秒", BestTimeSeconds(bestTicks)); });
        text->visible = bestTicks > 0;
    }
    if (Gui* badge = GetGui<Gui>("new-record")) {
        badge->visible = newRecord;
    }
}

void StageClearedCanvas::SetClearTime(float secondsLeft) {
    if (FontGui* text = GetGui<FontGui>("text-clear-time")) {
        text->SetCaption(
            [secondsLeft] { return TrFormat("クリアタイム:{}秒", ClearTimeSeconds(secondsLeft)); });
    }
}
