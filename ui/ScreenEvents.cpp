#include "ui/ScreenEvents.h"

namespace {
ScreenEvents events;
}

ScreenEvents& GetScreenEvents() {
    return events;
}

void ResetScreenEvents() {
    events = ScreenEvents{};
}
