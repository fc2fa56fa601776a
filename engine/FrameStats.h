#pragma once
#include <cstdint>
#include <string>

// Frame-rate report on standard error, one line per second of frames with where the time went,
// and two start-up lines: the first presented frame and the first frame that takes input (the
// title's menu is usable). The entry point turns it on when the environment variable
// PIBO_FRAME_STATS is set (used by the display tests and the performance figures).
// The last full second's figures in one short line, for the on-screen debug text; empty until a
// report has been made.
const std::string& LatestFrameSummary();

class FrameStats {
public:
    // The program's start, on the steady clock of FrameTiming.
    explicit FrameStats(int64_t programStart);
    // Called as each frame starts, with the host's clock.
    void FrameStarted(int64_t nanoseconds);

private:
    void ReportStart();

    int64_t programStart;
    int64_t periodStart = -1;
    int32_t frames = 0;
    int64_t framesStarted = 0;
    bool firstFrameReported = false;
    bool inputReported = false;
};
