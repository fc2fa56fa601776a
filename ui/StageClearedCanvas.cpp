#include "ui/StageClearedCanvas.h"

#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "ui/FontGui.h"
#include "ui/MenuTextButtons.h"
#include "ui/SpriteGui.h"

#include <cmath>
#include <fmt/format.h>

namespace {
constexpr int32_t kStageSeconds = 60;
}

int32_t ClearTimeSeconds(float secondsLeft) {
    return kStageSeconds - static_cast<int32_t>(std::ceil(secondsLeft));
}

StageClearedCanvas* StageClearedCanvas::Get(bool recreate) {
    return GetScreen(instance, recreate);
}

StageClearedCanvas::StageClearedCanvas() {
    AddGui(new SpriteGui("resources/sprites/clear.png", 50, 50, 824, 568), "sprite");
    AddGui(new Text_BackToTitleAtClear(), "title");
    AddGui(new Text_NextGame(), "next");
    AddGui(new Text_Retry_InClear(), "retry");
    AddGui(new FontGui(Sjis("クリアタイム:"), 50, 51, 52, 1, false, kHeavyFaceName), "text-clear-time");
}

StageClearedCanvas::~StageClearedCanvas() {
    if (instance == this) {
        instance = nullptr;
    }
}

void StageClearedCanvas::SetClearTime(float secondsLeft) {
    if (FontGui* text = GetGui<FontGui>("text-clear-time")) {
        text->SetText(Sjis(fmt::format("クリアタイム:{}秒", ClearTimeSeconds(secondsLeft))));
    }
}
