#pragma once
#include "engine/GameObject.h"

#include <string>
#include <vector>

class Gui;

// A screen: named widgets and child canvases shown, hidden, moved and retired as one, with its own
// per-frame Update. Neither list owns: widgets and canvases belong to the object registry.
// Names are not unique; lookups return the first match in insertion order.
class Canvas : public GameObject {
public:
    Canvas();
    ~Canvas() override;

    struct GuiEntry {
        Gui* gui;
        std::string name;
    };
    struct CanvasEntry {
        Canvas* canvas;
        std::string name;
    };

    void AddGui(Gui* gui, std::string name);
    void AddCanvas(Canvas* canvas, std::string name);
    // The first widget of that name that is a T (or derives from it); null if none.
    template <typename T> T* GetGui(const std::string& name) const;
    Canvas* GetCanvas(const std::string& name) const;

    // Every widget, then every child canvas, depth first.
    void Show();
    void Hide();
    void Move(float dx, float dy);        // viewport pixels
    void MovePercent(float dx, float dy); // percent of the viewport
    void SetFrontLayer();
    // Closes every widget for good and stops updating; the canvas stays registered, inert.
    void Retire();
    // Retires a screen that a new one of its kind replaces. The game rebuilds its screens on every
    // stage entry and return to the title, so only the last replaced one of a kind is kept (its
    // widgets may still be closing); the one replaced before it is freed with its widgets.
    void RetireReplaced();
    // Removes the widgets, the child canvases and the canvas from the registry and deletes them.
    void Free();

    // Update, unless the game is frozen (pause menu or its settings) or the canvas is retired.
    void EventTick(float seconds) override;

    // The screen's animation, once per frame.
    virtual void Update() {}

    std::vector<GuiEntry> guis;
    std::vector<CanvasEntry> canvases;
    bool retired = false;
};

template <typename T> T* Canvas::GetGui(const std::string& name) const {
    for (const GuiEntry& entry : guis) {
        if (entry.name == name) {
            if (T* found = dynamic_cast<T*>(entry.gui)) {
                return found;
            }
        }
    }
    return nullptr;
}
