#pragma once

class Gui;

// The widget the keys or the pad hover, in place of the pointer, while one of them was the device
// used last; null when none has been chosen on the current screen.
Gui* KeyFocus();
void SetKeyFocus(Gui* gui);
// The keys or the pad were used last: widgets are hovered by the key focus, not by the pointer.
bool KeyFocusDrives();
