/*
 * Writes the debug line for an event raised without a handler.
 */
#include "engine/BoundEvent.h"

#include "base/Debug.h"

void ReportUnboundEvent(std::string_view name) {
    DebugPrint("[ Events ] {} has no handler\n", name);
}
