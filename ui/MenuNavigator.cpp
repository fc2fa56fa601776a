/*
 * Turns keys, pad buttons and the stick into moves of one shared key focus and clicks on it. The
 * event handlers translate their input into a direction for Move, or call Click. Move gathers the
 * widgets that can take the focus, settles where to start and stores the nearest one in that
 * direction. The focus is kept in the engine state, and Gui's hover test reads it while the mouse
 * isn't the device used last.
 */
#include "ui/MenuNavigator.h"

#include "engine/EngineState.h"
#include "engine/Input.h"
#include "platform/PadButton.h"
#include "platform/VirtualKey.h"
#include "ui/Gui.h"
#include "ui/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

MenuNavigator* MenuNavigator::Instance = nullptr;

namespace {

// Screens set it and read it; it outlives them, so the engine state keeps it.
struct HeldKeyFocus {
    Gui* gui = nullptr;
};

Gui*& KeyFocusSlot() {
    return Engine().Held<HeldKeyFocus>().gui;
}

constexpr float kStickPush = 0.5f;
// How much a step sideways counts against a button compared with a step in the wanted direction.
constexpr float kSidewaysWeight = 2.0f;

using Direction = MenuNavigator::Direction;

std::optional<Direction> KeyDirection(int32_t code) {
    switch (code) {
    case vk::Up:
    case 'W':
        return Direction::Up;
    case vk::Down:
    case 'S':
        return Direction::Down;
    case vk::Left:
    case 'A':
        return Direction::Left;
    case vk::Right:
    case 'D':
        return Direction::Right;
    default:
        return std::nullopt;
    }
}

std::optional<Direction> PadDirection(uint32_t button) {
    switch (button) {
    case pad::DpadUp:
        return Direction::Up;
    case pad::DpadDown:
        return Direction::Down;
    case pad::DpadLeft:
        return Direction::Left;
    case pad::DpadRight:
        return Direction::Right;
    default:
        return std::nullopt;
    }
}

// Screen y grows downward.
Vector2 Unit(Direction direction) {
    switch (direction) {
    case Direction::Up:
        return {0, -1};
    case Direction::Down:
        return {0, 1};
    case Direction::Left:
        return {-1, 0};
    case Direction::Right:
        return {1, 0};
    }
    return {};
}

// Top to bottom, then left to right within a row.
bool ReadsBefore(const Gui* a, const Gui* b) {
    // Anchors within one pixel in height count as one row: at y 300 and 300.5 the smaller x comes
    // first.
    if (std::fabs(a->posY - b->posY) > 1.0f) {
        return a->posY < b->posY;
    }
    return a->posX < b->posX;
}

// Where the next move starts: the focus while it is still on screen (a chosen radio button no
// longer takes the focus but still marks the place; a menu slid away does not), else what the
// pointer hovers.
Gui* MoveOrigin(const std::vector<Gui*>& focusable) {
    if (Gui* focus = KeyFocus();
        focus != nullptr && focus->visible && !focus->closed && focus->AnchorOnScreen()) {
        return focus;
    }
    const auto hovered =
        std::find_if(focusable.begin(), focusable.end(), [](Gui* gui) { return gui->hovered; });
    return hovered != focusable.end() ? *hovered : nullptr;
}

Gui* Nearest(const std::vector<Gui*>& focusable, const Gui& from, Direction direction) {
    const Vector2 unit = Unit(direction);
    Gui* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Gui* gui : focusable) {
        const float dx = gui->posX - from.posX;
        const float dy = gui->posY - from.posY;
        // How far the button lies ahead in the wanted direction; negative when it is behind.
        const float along = dx * unit.x + dy * unit.y;
        // Buttons less than a pixel ahead are left out, so Up and Down don't pick a neighbour in
        // the same row.
        if (gui == &from || along < 1.0f) {
            continue;
        }
        // The cross product gives the distance sideways. Going right, a button 100 across and 50
        // down scores 100 + 2 × 50 = 200 and loses to one 180 straight across.
        const float score = along + kSidewaysWeight * std::fabs(dx * unit.y - dy * unit.x);
        // On equal scores the button registered first wins.
        if (score < bestScore) {
            best = gui;
            bestScore = score;
        }
    }
    return best;
}

} // namespace

Gui* KeyFocus() {
    return KeyFocusSlot();
}

void SetKeyFocus(Gui* gui) {
    KeyFocusSlot() = gui;
}

bool KeyFocusDrives() {
    return LastInputDevice() != InputDevice::Mouse;
}

std::vector<Gui*> FocusableWidgets() {
    std::vector<Gui*> found;
    ForEachObject([&found](GameObject* object) {
        if (object->objectType != ObjectType::Gui) {
            return;
        }
        auto* gui = dynamic_cast<Gui*>(object);
        if (gui != nullptr && gui->TakesKeyFocus() && !gui->closed && gui->CanHover()) {
            found.push_back(gui);
        }
    });
    return found;
}

MenuNavigator::MenuNavigator() {
    inputEnabled = true;
    Instance = this;
}

MenuNavigator::~MenuNavigator() {
    // A navigator made later has taken over Instance, and that pointer must stay.
    if (Instance == this) {
        Instance = nullptr;
    }
    KeyFocusSlot() = nullptr;
}

void MenuNavigator::Move(Direction direction) {
    const std::vector<Gui*> focusable = FocusableWidgets();
    if (focusable.empty()) {
        return;
    }
    Gui* from = MoveOrigin(focusable);
    if (from == nullptr) {
        SetKeyFocus(*std::min_element(focusable.begin(), focusable.end(), ReadsBefore));
        return;
    }
    // A widget is offered the sideways step only if it holds the key focus, not when the move
    // merely starts from what the pointer hovers.
    if ((direction == Direction::Left || direction == Direction::Right) && from == KeyFocus() &&
        from->StepSideways(direction == Direction::Left ? -1 : 1)) {
        return;
    }
    Gui* to = Nearest(focusable, *from, direction);
    // With nothing in that direction the focus goes to the starting widget, so a button that only
    // the pointer hovered now holds it.
    SetKeyFocus(to != nullptr ? to : from);
}

void MenuNavigator::Click() {
    const std::vector<Gui*> focusable = FocusableWidgets();
    Gui* clicked = KeyFocus();
    // The focused widget may have been hidden or disabled since the last move, so it is clicked
    // only while it can still take the focus. A null focus is never in the list and ends here too.
    if (std::find(focusable.begin(), focusable.end(), clicked) == focusable.end()) {
        return;
    }
    // Stands for a release of button 0 at the widget's anchor.
    MouseButtonEvent release{0, static_cast<int32_t>(clicked->posX), static_cast<int32_t>(clicked->posY)};
    clicked->EventClick(release);
    // The widget is used again after its click, so a click action must not destroy it on the spot.
    clicked->hovered = false;
}

void MenuNavigator::EventKeyDown(KeyEvent event) {
    if (const std::optional<Direction> direction = KeyDirection(event.keyCode)) {
        Move(*direction);
    } else if (event.keyCode == vk::Return || event.keyCode == vk::Space) {
        Click();
    }
}

void MenuNavigator::EventGamepadButtonDown(uint32_t button) {
    if (const std::optional<Direction> direction = PadDirection(button)) {
        Move(*direction);
    } else if (button == pad::A) {
        Click();
    }
}

void MenuNavigator::EventGamepadAxes(GamepadAxes& axes) {
    std::optional<Direction> pushed;
    if (std::max(std::fabs(axes.leftX), std::fabs(axes.leftY)) >= kStickPush) {
        // The stronger axis decides: 0.6 across and 0.3 up gives Right. Equal pushes count as
        // vertical.
        if (std::fabs(axes.leftX) > std::fabs(axes.leftY)) {
            pushed = axes.leftX > 0 ? Direction::Right : Direction::Left;
        } else {
            pushed = axes.leftY > 0 ? Direction::Up : Direction::Down;
        }
    }
    // A stick held in one direction reports the same value again and moves nothing.
    if (pushed && pushed != stickDirection) {
        Move(*pushed);
    }
    // Falling below half way stores no direction, so the next push the same way moves again.
    stickDirection = pushed;
}
