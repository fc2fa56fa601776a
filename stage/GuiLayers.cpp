/*
 * Gathers the on-screen widgets from the registered objects and draws them layer by layer, bottom
 * first. Collect only appends, so a GuiBuckets used for a second frame would draw the first
 * frame's widgets again.
 */
#include "stage/GuiLayers.h"

#include "engine/GameObject.h"
#include "render/HLSL.h"
#include "render/HLSLObject.h"

void GuiBuckets::Collect() {
    ForEachObject([this](GameObject* object) {
        if (object->objectType != ObjectType::Gui) {
            return;
        }
        auto* layered = dynamic_cast<LayeredWidget*>(object);
        auto* drawable = dynamic_cast<HLSLObject*>(object);
        if (layered != nullptr && drawable != nullptr && layered->WantsDraw()) {
            Add(layered->DrawLayer(), {drawable, layered->IsPanel()});
        }
    });
}

void GuiBuckets::Add(int32_t layer, const Entry& entry) {
    if (layer < 0 || layer >= kLayerCount) {
        return;
    }
    // Layer 4 goes to bucket 0 and is drawn first; layer 0 goes to bucket 4.
    buckets[size_t(kLayerCount - 1 - layer)].push_back(entry);
}

void GuiBuckets::Draw() const {
    HLSL* panelEffect = HLSL::Find("GUI-PANEL");
    HLSL* defaultEffect = HLSL::Find("GUI-DEFAULT");
    for (const std::vector<Entry>& bucket : buckets) {
        for (const Entry& entry : bucket) {
            // A missing effect skips only the widgets that need it.
            if (HLSL* effect = entry.panel ? panelEffect : defaultEffect; effect != nullptr) {
                effect->DrawOne(entry.widget);
            }
        }
    }
}
