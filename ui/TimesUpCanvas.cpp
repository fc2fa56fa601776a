/*
 * Fills the time-up screen: the full-size picture first, then the retry and back-to-title buttons.
 */
#include "ui/TimesUpCanvas.h"

#include "ui/MenuTextButtons.h"
#include "ui/SpriteGui.h"

TimesUpCanvas::TimesUpCanvas() {
    AddGui(new SpriteGui("resources/sprites/times-up.png", 50, 50, 1920, 1080), "sprite");
    AddGui(new MenuRowButton(Text_Retry_InTimesUp), "retry");
    AddGui(new MenuRowButton(Text_BackToTitle), "back-to-title");
}
