#include "ui/BestTime.h"

#include "engine/TickClock.h"

#include <fmt/format.h>

std::string BestTimeSeconds(uint32_t ticks) {
    // In whole ticks until the end, so 60 ticks read 1.00 and never 0.99.
    return fmt::format("{:.2f}", double(ticks) / double(1.0f / kTickSeconds));
}
