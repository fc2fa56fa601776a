#include "ui/BestTimeText.h"

#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "storage/Records.h"
#include "ui/BestTime.h"
#include "ui/MenuTextButtons.h"
#include "ui/Translation.h"

namespace {

// Under the entry's caption, centred on it, in the gap before the next row: whatever the caption's
// and the time's widths in a language, neither reaches the other.
constexpr float kUnderEntry = 3.3f;
constexpr int32_t kFontHeight = 24;
constexpr Vector4 kCream{1.0f, 0.93f, 0.72f, 1.0f};

// The column's width, less a gap.
constexpr int32_t kRoom = 240;

std::string TimeCaption(uint32_t ticks) {
    return TrFormat("{}秒", BestTimeSeconds(ticks));
}

} // namespace

BestTimeText::BestTimeText(uint8_t stageIndex)
    : FontGui(Sjis(TimeCaption(0)), StageEntryX(stageIndex), StageEntryY(stageIndex) + kUnderEntry,
              kFontHeight, 1, false, kHeavyFaceName),
      stageIndex(stageIndex) {
    room = kRoom;
    SetCaption([this] { return TimeCaption(shownTicks); });
    color = {kCream.x, kCream.y, kCream.z, 0.0f};
}

void BestTimeText::EventTick(float seconds) {
    FontGui::EventTick(seconds);
    const Records* records = RecordsInPlay();
    const uint32_t ticks = records != nullptr && stageIndex < records->best.size()
                               ? uint32_t(records->best[stageIndex].ticks.size())
                               : 0;
    const bool changed = ticks != shownTicks && ticks > 0;
    shownTicks = ticks;
    if (changed) {
        ShowCaption();
    }
    color.w = ticks > 0 ? 1.0f : 0.0f;
}
