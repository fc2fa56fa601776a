/*
 * Sorts the registered widgets into one bucket per layer in a single pass over the objects, then
 * draws the buckets in turn, so that later ones cover earlier ones.
 */
#include "ui/GuiLayers.h"

#include "render/HLSL.h"
#include "ui/Gui.h"

#include <array>
#include <cstring>
#include <vector>

void DrawGuiLayers() {
    constexpr int32_t kLayers = 5;
    std::array<std::vector<Gui*>, kLayers> buckets;
    ForEachObject([&buckets](GameObject* object) {
        if (object->objectType != ObjectType::Gui) {
            return;
        }
        auto* gui = dynamic_cast<Gui*>(object);
        // Both widget effects multiply the alpha by the widget's: a faded one changes no pixel.
        if (gui == nullptr || !gui->IsDrawable() || gui->color.w <= 0.0f || gui->layer < 0 ||
            gui->layer >= kLayers) {
            return;
        }
        // Layer 4 lands in bucket 0 and layer 0 in bucket 4; the range check above keeps the index
        // inside the array.
        buckets[kLayers - 1 - gui->layer].push_back(gui);
    });
    HLSL* panelEffect = HLSL::Find("GUI-PANEL");
    HLSL* defaultEffect = HLSL::Find("GUI-DEFAULT");
    for (const std::vector<Gui*>& bucket : buckets) {
        for (Gui* gui : bucket) {
            HLSL* drawing = std::strcmp(gui->EffectKey(), "GUI-PANEL") == 0 ? panelEffect : defaultEffect;
            // Without its effect a widget is skipped and the others are still drawn.
            if (drawing != nullptr) {
                drawing->DrawOne(gui);
            }
        }
    }
}
