#include "base/Debug.h"
#include "base/DebugSink.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

// Debug text comes from every layer and from worker threads, none of which owns an object the sink
// could live in: the sink is the program's one global of its kind.
struct SinkSlot {
    std::mutex mutex;
    DebugSink sink;
};

SinkSlot& Slot() {
    static SinkSlot slot;
    return slot;
}

} // namespace

void DebugOutput(std::string_view text) {
    SinkSlot& slot = Slot();
    const std::lock_guard lock(slot.mutex);
    if (slot.sink) {
        slot.sink(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

DebugSink SwapDebugSink(DebugSink sink) {
    SinkSlot& slot = Slot();
    const std::lock_guard lock(slot.mutex);
    return std::exchange(slot.sink, std::move(sink));
}
