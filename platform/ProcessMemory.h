#pragma once
#include <cstdint>

// The most memory the process has held resident so far, in bytes; 0 when the system cannot say.
uint64_t PeakResidentBytes();
// The memory the process holds resident now, in bytes; 0 when the system cannot say.
uint64_t ResidentBytes();
