/*
 * Scales getrusage's peak for this process to bytes: 2048 becomes 2097152.
 */
#include "platform/ProcessMemory.h"

#include <sys/resource.h>

uint64_t PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    return uint64_t(usage.ru_maxrss) * 1024; // kilobytes on Linux
}
