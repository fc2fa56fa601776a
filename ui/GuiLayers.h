#pragma once

// The scene pass's last step: every shown widget, layer 4 first and layer 0 last (on top), each
// layer in registry order, one widget per effect begin. Panels are drawn by "GUI-PANEL", the rest
// by "GUI-DEFAULT". Widgets closed for good, fully faded ones, texts without characters and layers
// outside 0 to 4 are left out.
void DrawGuiLayers();
