/*
 * Builds the title menu, slides it in and out and keeps the continue entry in step with the save.
 * Other code only sets slideOut; Update turns that into movement. The constructor also binds the
 * handler that opens the stage list.
 */
#include "ui/TitleScreen.h"

#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "storage/SaveData.h"
#include "ui/FontGui.h"
#include "ui/MenuSlide.h"
#include "ui/MenuTextButtons.h"
#include "ui/ScreenEvents.h"
#include "ui/StageSelectScreen.h"

namespace {

constexpr float kLogoScale = 0.4f;

SpriteGui* Logo(float percentX, float percentY) {
    auto* logo = new SpriteGui("resources/sprites/logo1.png", percentX, percentY, 1080, 1080);
    // Multiplies the scale the sprite already has instead of replacing it.
    logo->scale *= kLogoScale;
    return logo;
}

} // namespace

TitleSideArea::TitleSideArea() : SpriteGui("resources/sprites/title-side-area.png", 50, 50, 1920, 1080) {}

TitleScreen::TitleScreen() {
    AddGui(new TitleSideArea(), "title-side-area");
    AddGui(new MenuRowButton(Text_NewGame), "new-game");
    AddGui(new MenuRowButton(Text_Continue), "continue");
    AddGui(new MenuRowButton(Text_StageSelect), "select");
    AddGui(new MenuRowButton(Text_Settings_InTitle), "settings");
    AddGui(new MenuRowButton(Text_QuitGame), "quit");
    AddGui(new FontGui(Sjis("Ver. 1.0.0α"), 99, 97, 38, 0, false, kHeavyFaceName), "version-text");
    // Added before the logo and one percent further right and down, in faint black.
    SpriteGui* shadow = Logo(20, 31);
    shadow->color = {0, 0, 0, 0.2f};
    AddGui(shadow, "pibo-logo-shadow");
    AddGui(Logo(19, 30), "pibo-logo");
    GetScreenEvents().openStageSelect.Bind(OpenStageSelect);
}

void TitleScreen::Update() {
    // The whole menu moves as one, 60 pixels a frame, except the version text in the corner.
    if (const float pixels = MenuSlideStep(slideOut, slideStep); pixels != 0.0f) {
        // Positions are shifted, not set, so the steps in must add up to the steps out for the
        // menu to land home again.
        for (const GuiEntry& entry : guis) {
            if (entry.name != "version-text") {
                entry.gui->posX += pixels;
            }
        }
    }
    // Without a save in play the entry keeps its last state; stage 0 disables it.
    if (FontGui* proceed = GetGui<FontGui>("continue"); proceed != nullptr && SaveInPlay() != nullptr) {
        proceed->buttonEnabled = SaveInPlay()->stage != 0;
    }
}
