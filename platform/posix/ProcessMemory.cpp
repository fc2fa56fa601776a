/*
 * Reports the process's peak and current resident memory in bytes, or 0 when the system gives no
 * figure.
 */
#include "platform/ProcessMemory.h"

#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

uint64_t PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    return uint64_t(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

uint64_t ResidentBytes() {
    // Pages: the whole size, then the resident part.
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0;
    uint64_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    const long pageSize = sysconf(_SC_PAGESIZE);
    // With 4096-byte pages, 1000 resident pages give 4,096,000 bytes.
    return pageSize > 0 ? resident * uint64_t(pageSize) : 0;
}
