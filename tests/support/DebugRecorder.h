#pragma once
#include "base/Debug.h"
#include "base/DebugSink.h"

#include <mutex>
#include <string>
#include <string_view>

// Takes the debug text in place of standard error for as long as it lives, then puts the previous sink
// back. Worker threads may write while it records.
class DebugRecorder {
public:
    DebugRecorder() : previous(SwapDebugSink([this](std::string_view text) { Record(text); })) {}
    ~DebugRecorder() { SwapDebugSink(std::move(previous)); }
    DebugRecorder(const DebugRecorder&) = delete;
    DebugRecorder& operator=(const DebugRecorder&) = delete;

    // Everything written so far, as it would have reached standard error.
    std::string Text() const {
        const std::lock_guard lock(mutex);
        return text;
    }
    // Forgets what was recorded so far.
    void Clear() {
        const std::lock_guard lock(mutex);
        text.clear();
    }

private:
    void Record(std::string_view piece) {
        const std::lock_guard lock(mutex);
        text += piece;
    }

    mutable std::mutex mutex;
    std::string text;
    DebugSink previous;
};
