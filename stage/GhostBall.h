#pragma once
#include "render/HLSLObject.h"
#include "stage/GhostBoard.h"
#include "storage/Records.h"
#include "world/RollingBall.h"

#include <cstdint>

class Stage;

// A second ball replaying a recorded run tick by tick on a board of its own (the run's recorded
// tilt, not the player's), so it rolls exactly as the recorded ball did. It touches nothing of the
// player's and raises nothing: no goal, no sound, no highlight. It is seen where it sits on its own
// board but on the player's board, so it keeps to the course however the player tilts, drawn after
// the opaque scene, blended and tinted; hidden once it has fallen off or reached the goal.
class GhostBall : public HLSLObject, public RollingBall {
public:
    // At the run's start; the stage gives the actors, the start point and the board's place.
    GhostBall(const Stage& stage, RecordedRun run);
    ~GhostBall() override;

    // The run's next tick, alongside a tick of the player's play; nothing once it is over.
    void Advance();

    // With the ball's effect, after the opaque scene; nothing while hidden.
    void DrawTranslucent();
    void SetEffectParameters(Effect* drawing) override;
    bool Draw(Effect* drawing) override;

    // Where it is drawn: its place on its own board, put on the player's.
    Matrix DrawnWorld() const;
    // Not while the ghost setting is off (it rolls on unseen), nor once it has fallen off or finished.
    bool Shown() const;
    bool Finished() const { return finished; }
    uint32_t TicksPlayed() const { return next; }

    static GhostBall* Instance;

private:
    void ReachedGoal() override { finished = true; }

    const Stage& stage;
    GhostBoard ghostBoard;
    RecordedRun run;
    uint32_t next = 0; // the next tick of the run
    bool finished = false;
};
