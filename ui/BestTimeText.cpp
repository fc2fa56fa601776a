#include "ui/BestTimeText.h"

#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "storage/Records.h"
#include "ui/BestTime.h"
#include "ui/MenuTextButtons.h"

namespace {

// Right of the entry's caption, in the gap before the next column.
constexpr float kBesideEntry = 5.0f;
constexpr int32_t kFontHeight = 26;
constexpr Vector4 kCream{1.0f, 0.93f, 0.72f, 1.0f};

std::string Caption(uint32_t ticks) {
    return Sjis(BestTimeSeconds(ticks) + "秒");
}

} // namespace

BestTimeText::BestTimeText(uint8_t stageIndex)
    : FontGui(Caption(0), StageEntryX(stageIndex) + kBesideEntry, StageEntryY(stageIndex), kFontHeight, 2,
              false, kHeavyFaceName),
      stageIndex(stageIndex) {
    color = {kCream.x, kCream.y, kCream.z, 0.0f};
}

void BestTimeText::EventTick(float seconds) {
    FontGui::EventTick(seconds);
    const Records* records = RecordsInPlay();
    const uint32_t ticks = records != nullptr && stageIndex < records->best.size()
                               ? uint32_t(records->best[stageIndex].ticks.size())
                               : 0;
    if (ticks != shownTicks && ticks > 0) {
        SetText(Caption(ticks));
    }
    shownTicks = ticks;
    color.w = ticks > 0 ? 1.0f : 0.0f;
}
