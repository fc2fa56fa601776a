#include "engine/TickClock.h"

#include <algorithm>

int32_t TickClock::TicksDue(int64_t nowNanoseconds) {
    if (!started) {
        started = true;
        previous = nowNanoseconds;
        banked = kTickUnits / 2;
        return 1;
    }
    banked += std::max<int64_t>(nowNanoseconds - previous, 0) * 60;
    previous = nowNanoseconds;
    const int64_t due = banked / kTickUnits;
    if (due > kMaxTicksPerPass) {
        banked %= kTickUnits; // the time beyond the last tick this pass runs is dropped
        return kMaxTicksPerPass;
    }
    banked -= due * kTickUnits;
    return static_cast<int32_t>(due);
}
