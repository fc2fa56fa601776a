#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class GameObject;
class HLSL;
class HLSLObject;

// What the scene pass asks of an on-screen widget; the widget base class answers it.
class LayeredWidget {
public:
    virtual ~LayeredWidget() = default;
    // 0 (on top) to 4 (at the bottom); a widget on any other layer is not drawn.
    virtual int32_t DrawLayer() const = 0;
    // Shown, not closed for good, and with something to show.
    virtual bool WantsDraw() const = 0;
    // Panels draw with "GUI-PANEL", every other widget with "GUI-DEFAULT".
    virtual bool IsPanel() const = 0;
};

// The widgets of one frame sorted by layer: bucket 4 − layer, so that drawing the buckets in index
// order puts layer 0 last, on top. Each bucket keeps registry order.
class GuiBuckets {
public:
    static constexpr int32_t kLayerCount = 5;

    struct Entry {
        HLSLObject* widget = nullptr;
        bool panel = false;
    };

    // Every registered widget that wants drawing.
    void Collect();
    void Add(int32_t layer, const Entry& entry);
    // One widget at a time, each with its own effect.
    void Draw() const;

    const std::vector<Entry>& Bucket(int32_t index) const { return buckets[size_t(index)]; }

private:
    std::array<std::vector<Entry>, kLayerCount> buckets;
};
