#include "platform/ProcessMemory.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

namespace {

PROCESS_MEMORY_COUNTERS Counters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) {
        return {};
    }
    return counters;
}

} // namespace

// The working set is what Windows holds resident for the process.
uint64_t PeakResidentBytes() {
    return Counters().PeakWorkingSetSize;
}

uint64_t ResidentBytes() {
    return Counters().WorkingSetSize;
}
