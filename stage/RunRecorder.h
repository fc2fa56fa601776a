#pragma once
#include "storage/Records.h"

class RollingBall;
class Stage;

// The run in play, from its first tick of play: the ball as it began and the tilt the board applied
// in every tick, all a ghost needs to roll it again.
class RunRecorder {
public:
    // A new countdown: nothing recorded yet.
    void Restart();
    // As a tick of play begins, before the ball moves.
    void Capture(const Stage& stage, const RollingBall& ball);

    const RecordedRun& Run() const { return run; }
    // Whether the run fits the records (a run past the countdown's length is not kept).
    bool Complete() const { return !run.ticks.empty() && !overflowed; }

private:
    RecordedRun run;
    bool overflowed = false;
};
