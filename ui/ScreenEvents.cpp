#include "ui/ScreenEvents.h"

#include "base/Debug.h"

namespace {
ScreenEvents events;
}

ScreenEvents& GetScreenEvents() {
    return events;
}

void ResetScreenEvents() {
    events = ScreenEvents{};
}

void ReportUnboundScreenEvent(std::string_view name) {
    DebugPrint("[ ScreenEvents ] {} has no handler\n", name);
}
