/*
 * Builds a replayable run: the ball's starting state, then one tilt per tick.
 */
#include "stage/RunRecorder.h"

#include "stage/Stage.h"
#include "world/RollingBall.h"

void RunRecorder::Restart() {
    run = {};
    overflowed = false;
}

void RunRecorder::Capture(const Stage& stage, const RollingBall& ball) {
    // Exactly kMaxRunTicks ticks still fit; one more makes Complete false.
    if (run.ticks.size() >= kMaxRunTicks) {
        overflowed = true;
        return;
    }
    if (run.ticks.empty()) {
        run.ballStart = ball.world;
        run.velocityStart = ball.velocity;
    }
    run.ticks.push_back(stage.AppliedTilt());
}
