/*
 * Applies operations such as showing, moving and retiring to a tree of widgets and child canvases:
 * a canvas handles its own widgets first, then recurses into its children. A rebuilt screen goes
 * through RetireReplaced, which frees the earlier replaced screen of the same dynamic type and
 * puts this one in a list shared by all canvases. The destructor takes a canvas out of that list,
 * so no dead pointer stays in it.
 */
#include "ui/Canvas.h"

#include "engine/PlayState.h"
#include "ui/Gui.h"

#include <algorithm>
#include <typeinfo>

namespace {

// The screens retired by a rebuild and still kept, at most one of each kind.
std::vector<Canvas*>& ReplacedScreens() {
    static std::vector<Canvas*> screens;
    return screens;
}

} // namespace

Canvas::Canvas() {
    objectType = ObjectType::Canvas;
}

Canvas::~Canvas() {
    std::erase(ReplacedScreens(), this);
}

void Canvas::AddGui(Gui* gui, std::string name) {
    guis.push_back({gui, std::move(name)});
}

void Canvas::AddCanvas(Canvas* canvas, std::string name) {
    canvases.push_back({canvas, std::move(name)});
}

Canvas* Canvas::GetCanvas(const std::string& name) const {
    for (const CanvasEntry& entry : canvases) {
        if (entry.name == name) {
            return entry.canvas;
        }
    }
    return nullptr;
}

void Canvas::Show() {
    for (const GuiEntry& entry : guis) {
        entry.gui->visible = true;
    }
    for (const CanvasEntry& entry : canvases) {
        entry.canvas->Show();
    }
}

void Canvas::Hide() {
    for (const GuiEntry& entry : guis) {
        entry.gui->visible = false;
    }
    for (const CanvasEntry& entry : canvases) {
        entry.canvas->Hide();
    }
}

void Canvas::Move(float dx, float dy) {
    for (const GuiEntry& entry : guis) {
        entry.gui->posX += dx;
        entry.gui->posY += dy;
    }
    for (const CanvasEntry& entry : canvases) {
        entry.canvas->Move(dx, dy);
    }
}

void Canvas::MovePercent(float dx, float dy) {
    for (const GuiEntry& entry : guis) {
        entry.gui->MoveByPercent(dx, dy);
    }
    for (const CanvasEntry& entry : canvases) {
        entry.canvas->MovePercent(dx, dy);
    }
}

void Canvas::SetFrontLayer() {
    for (const GuiEntry& entry : guis) {
        entry.gui->layer = 0;
    }
    for (const CanvasEntry& entry : canvases) {
        entry.canvas->SetFrontLayer();
    }
}

void Canvas::Retire() {
    if (retired) {
        return;
    }
    for (const GuiEntry& entry : guis) {
        // A widget may have been closed on its own before its screen retires; it is not closed a
        // second time.
        if (!entry.gui->closed) {
            entry.gui->Close();
        }
    }
    for (const CanvasEntry& entry : canvases) {
        entry.canvas->Retire();
    }
    retired = true;
}

void Canvas::RetireReplaced() {
    // Collected first, because Free runs the screen's destructor, which erases it from the list;
    // freeing inside the loop below would invalidate the loop's iterator.
    std::vector<Canvas*> older;
    for (Canvas* screen : ReplacedScreens()) {
        if (screen != this && typeid(*screen) == typeid(*this)) {
            older.push_back(screen);
        }
    }
    for (Canvas* screen : older) {
        screen->Free();
    }
    Retire();
    // A screen retired this way twice is still listed once.
    if (std::find(ReplacedScreens().begin(), ReplacedScreens().end(), this) == ReplacedScreens().end()) {
        ReplacedScreens().push_back(this);
    }
}

void Canvas::Free() {
    // Taken first: the destructors may touch the lists.
    const std::vector<GuiEntry> widgets = std::move(guis);
    const std::vector<CanvasEntry> children = std::move(canvases);
    guis.clear();
    canvases.clear();
    for (const GuiEntry& entry : widgets) {
        GameObject::Destroy(entry.gui);
    }
    for (const CanvasEntry& entry : children) {
        entry.canvas->Free();
    }
    // Comes last, as it deletes this object: no member may be touched afterwards.
    GameObject::Destroy(this);
}

void Canvas::EventTick(float) {
    if (IsGameFrozen() || retired) {
        return;
    }
    Update();
}
