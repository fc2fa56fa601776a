/*
 * Keeps the last requested cursor in engine-held state shared by both functions; a new request
 * replaces the old.
 */
#include "ui/CursorKind.h"

#include "engine/EngineState.h"

namespace {
struct HeldCursorRequest {
    CursorKind kind = CursorKind::MOUSE_ARROW;
};
} // namespace

void RequestCursor(CursorKind kind) {
    Engine().Held<HeldCursorRequest>().kind = kind;
}

CursorKind RequestedCursor() {
    return Engine().Held<HeldCursorRequest>().kind;
}
