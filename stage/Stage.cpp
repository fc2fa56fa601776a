#include "stage/Stage.h"

#include "world/GoalFlag.h"

Stage* Stage::Instance = nullptr;

Stage::Stage() : levelActors(kLevelCount), levelRecords(kLevelCount) {
    objectType = ObjectType::Stage;
    Instance = this;
    const Vector3 origin;
    new GoalFlag(&origin);
}

Stage::~Stage() {
    if (Instance == this) {
        Instance = nullptr;
    }
}
