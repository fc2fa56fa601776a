#pragma once
#include "engine/GameObject.h"

#include <cstdint>
#include <optional>
#include <vector>

class Gui;

// The menus without a mouse: the arrows, W A S D, the d-pad and the left stick move the hover to
// the nearest shown, enabled button in that direction (the first press picks the screen's first
// one); Enter, Space and the pad's A click the hovered button as a mouse release over it would.
// One instance serves every screen.
class MenuNavigator : public GameObject {
public:
    enum class Direction { Up, Down, Left, Right };

    MenuNavigator();
    ~MenuNavigator() override;

    void Move(Direction direction);
    void Click();

    void EventKeyDown(KeyEvent event) override;
    void EventGamepadAxes(GamepadAxes& axes) override;
    void EventGamepadButtonDown(uint32_t button) override;

    static MenuNavigator* Instance;

private:
    // Moves once each time the stick is pushed past half way in a new direction.
    std::optional<Direction> stickDirection;
};

// The widgets the focus can go to now, in registry order: buttons that are shown, enabled, inside
// the viewport and taking input.
std::vector<Gui*> FocusableWidgets();
