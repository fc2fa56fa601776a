/*
 * Puts the picture at the screen's centre and adds a single menu button.
 */
#include "ui/Congratulation.h"

#include "ui/MenuTextButtons.h"
#include "ui/SpriteGui.h"

Congratulation::Congratulation() {
    AddGui(new SpriteGui("resources/sprites/congratulation.png", 50, 50, 942, 825), "sprite");
    AddGui(new MenuRowButton(Text_Congratulation), "text");
}
