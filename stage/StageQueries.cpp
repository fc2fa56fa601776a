/*
 * Tells callers which level is live and how its board stands. The free functions go through
 * Stage::Instance and have a fallback without one. The level is worked out anew on each call, so a
 * phase change switches the actor list at once.
 */
#include "stage/StageQueries.h"

#include "engine/PlayState.h"
#include "stage/Stage.h"
#include "storage/SaveData.h"
#include "world/Actor.h"
#include "world/CreateActor.h"
#include "world/StartPoint.h"

const std::vector<Actor*>* ActorsOfLevelInUse() {
    return Stage::Instance != nullptr ? Stage::Instance->ActorsInUse() : nullptr;
}

Vector3 BoardUp() {
    return Stage::Instance != nullptr ? Stage::Instance->Up() : Vector3{0, 1, 0};
}

uint32_t Stage::LevelInUse() const {
    // A negative shownLevel would turn into a huge number here, for which ActorsInUse returns
    // null.
    return play.phase == GamePhase::TITLE ? uint32_t(play.shownLevel) : save.stage;
}

const std::vector<Actor*>* Stage::ActorsInUse() const {
    const uint32_t level = LevelInUse();
    return level < levelActors.size() ? &levelActors[level] : nullptr;
}

SphereContact Stage::TestActor(Actor& actor, const Vector3& center, float radius) {
    return actor.TestSphere(center, radius);
}

Vector3 Stage::StartPosition() const {
    return GetStartPoint()->world.Translation();
}

Vector3 Stage::Up() const {
    return Vec3Normalize(world.Row(1));
}
