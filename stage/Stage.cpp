/*
 * Sets up the stage and publishes it through Instance.
 */
#include "stage/Stage.h"

#include "engine/PlayState.h"
#include "platform/GpuDevice.h"
#include "world/GoalFlag.h"

Stage* Stage::Instance = nullptr;

Stage::Stage(const PlayState& play, const SaveData& save)
    : levelActors(kLevelCount), levelRecords(kLevelCount), play(play), save(save) {
    objectType = ObjectType::Stage;
    Instance = this;
    const Vector3 origin;
    new GoalFlag(&origin);
}

Stage::~Stage() {
    // If a later stage has taken over Instance, its pointer must stay.
    if (Instance == this) {
        Instance = nullptr;
    }
}
