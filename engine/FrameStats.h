#pragma once
#include <cstdint>

// Frame-rate report on standard error, one line per second of frames. The entry point turns it on
// when the environment variable PIBO_FRAME_STATS is set (used by the display tests).
class FrameStats {
public:
    void FrameStarted(int64_t nanoseconds);

private:
    int64_t periodStart = -1;
    int32_t frames = 0;
};
