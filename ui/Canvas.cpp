#include "ui/Canvas.h"

#include "game/Game.h"
#include "ui/Gui.h"

Canvas::Canvas() {
    objectType = ObjectType::Canvas;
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
        if (!entry.gui->closed) {
            entry.gui->Close();
        }
    }
    for (const CanvasEntry& entry : canvases) {
        entry.canvas->Retire();
    }
    retired = true;
}

void Canvas::EventTick(float) {
    if (IsGameFrozen() || retired) {
        return;
    }
    Update();
}
