#include "ui/CursorKind.h"

namespace {
CursorKind requested = CursorKind::MOUSE_ARROW;
}

void RequestCursor(CursorKind kind) {
    requested = kind;
}

CursorKind RequestedCursor() {
    return requested;
}
