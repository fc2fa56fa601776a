/*
 * Builds the stage list and trades places with the title menu. Opening and closing flip both
 * screens' slideOut flags and show the one coming in; each screen's Update then does the moving,
 * step by step. The closing handler is bound in the constructor, so closeStageSelect is connected
 * once the list has been created.
 */
#include "ui/StageSelectScreen.h"

#include "platform/GlyphRasterizer.h"
#include "storage/SaveData.h"
#include "ui/BestTimeText.h"
#include "ui/FontGui.h"
#include "ui/MenuSlide.h"
#include "ui/MenuTextButtons.h"
#include "ui/ScreenEvents.h"
#include "ui/TitleScreen.h"
#include "ui/Translation.h"

#include <string>

namespace {

void AddStageEntries(Canvas& screen) {
    // Entries count from 0 but are named from 1, so entry 0 is "1" and entry 9 is "10".
    for (uint8_t entry = 0; entry < 10; ++entry) {
        screen.AddGui(new Text_StageButton(entry), std::to_string(entry + 1));
    }
    // Only the stages with a level can have a best time.
    for (uint8_t stage = 0; stage < kLevelCount; ++stage) {
        screen.AddGui(new BestTimeText(stage), "best-" + std::to_string(stage + 1));
    }
}

} // namespace

bool StageSelectScreen::IsOpen() {
    // No screen yet counts as closed.
    const StageSelectScreen* screen = Existing();
    return screen != nullptr && !screen->slideOut;
}

StageSelectScreen::StageSelectScreen() {
    AddGui(new TitleSideArea(), "title-side-area");
    auto* caption =
        new FontGui(Translated(N_("ステージを選択してください")), 19, 20, 52, 1, false, kHeavyFaceName);
    caption->room = kTitlePanelRoom;
    AddGui(caption, "caption");
    AddGui(new MenuRowButton(Text_StageSelectBack), "back");
    AddStageEntries(*this);
    GetScreenEvents().closeStageSelect.Bind(CloseStageSelect);
}

void StageSelectScreen::Update() {
    // A step of zero pixels means the slide has nothing to move this time.
    if (const float pixels = MenuSlideStep(slideOut, slideStep); pixels != 0.0f) {
        Move(pixels, 0);
    }
}

void OpenStageSelect() {
    RequestCursor(CursorKind::MOUSE_ARROW);
    TitleScreen::Get()->slideOut = true;
    StageSelectScreen* stages = StageSelectScreen::Get();
    stages->slideOut = false;
    stages->Show();
}

void CloseStageSelect() {
    RequestCursor(CursorKind::MOUSE_ARROW);
    TitleScreen* title = TitleScreen::Get();
    title->slideOut = false;
    title->Show();
    StageSelectScreen::Get()->slideOut = true;
}
