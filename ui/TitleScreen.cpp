#include "ui/TitleScreen.h"

#include "game/Game.h"
#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"
#include "ui/FontGui.h"
#include "ui/MenuTextButtons.h"
#include "ui/ScreenEvents.h"
#include "ui/StageSelectScreen.h"

namespace {

constexpr float kSlidePixels = 60.0f;
constexpr int32_t kLastSlideStep = -19;
constexpr float kLogoScale = 0.4f;

SpriteGui* Logo(float percentX, float percentY) {
    auto* logo = new SpriteGui("resources/sprites/logo1.png", percentX, percentY, 1080, 1080);
    logo->scale *= kLogoScale;
    return logo;
}

} // namespace

TitleSideArea::TitleSideArea() : SpriteGui("resources/sprites/title-side-area.png", 50, 50, 1920, 1080) {}

TitleScreen* TitleScreen::Get(bool recreate) {
    return GetScreen(instance, recreate);
}

TitleScreen::TitleScreen() {
    AddGui(new TitleSideArea(), "title-side-area");
    AddGui(new Text_NewGame(), "new-game");
    AddGui(new Text_Continue(), "continue");
    AddGui(new Text_StageSelect(), "select");
    AddGui(new Text_Settings_InTitle(), "settings");
    AddGui(new Text_Quit_01(), "quit");
    AddGui(new FontGui(Sjis("Ver. 1.0.0α"), 99, 97, 38, 0, false, kHeavyFaceName), "version-text");
    SpriteGui* shadow = Logo(20, 31);
    shadow->color = {0, 0, 0, 0.2f};
    AddGui(shadow, "pibo-logo-shadow");
    AddGui(Logo(19, 30), "pibo-logo");
    GetScreenEvents().openStageSelect.Bind(OpenStageSelect);
}

TitleScreen::~TitleScreen() {
    if (instance == this) {
        instance = nullptr;
    }
}

void TitleScreen::Update() {
    // The whole menu moves as one, 60 pixels a frame, except the version text in the corner.
    const bool moveOut = slideOut && slideStep > kLastSlideStep;
    const bool moveIn = !slideOut && slideStep < 0;
    if (moveOut || moveIn) {
        for (const GuiEntry& entry : guis) {
            if (entry.name != "version-text") {
                entry.gui->posX += moveOut ? -kSlidePixels : kSlidePixels;
            }
        }
        slideStep += moveOut ? -1 : 1;
    }
    if (FontGui* proceed = GetGui<FontGui>("continue"); proceed != nullptr && Game::Instance != nullptr) {
        proceed->buttonEnabled = Game::Instance->saveData.stage != 0;
    }
}
