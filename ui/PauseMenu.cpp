/*
 * Builds the pause menu from a half-transparent black panel of 1920 by 1080 design pixels and
 * three text buttons made from shared rows.
 */
#include "ui/PauseMenu.h"

#include "ui/MenuTextButtons.h"
#include "ui/PanelGui.h"

PauseMenu::PauseMenu() {
    AddGui(new PanelGui(50, 50, 1920, 1080, {0, 0, 0, 128.0f / 255.0f}, 0, 0.0f), "back");
    AddGui(new MenuRowButton(Text_Resume), "resume");
    AddGui(new MenuRowButton(Text_Settings_InPause), "settings");
    AddGui(new MenuRowButton(Text_SaveAndReturnToTitle), "quit");
}
