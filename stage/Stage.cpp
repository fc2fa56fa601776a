#include "stage/Stage.h"

#include "platform/GpuDevice.h"
#include "world/GoalFlag.h"

Stage* Stage::Instance = nullptr;
std::shared_ptr<GpuTexture> envCubeMap;

Stage::Stage() : levelActors(kLevelCount), levelRecords(kLevelCount) {
    objectType = ObjectType::Stage;
    Instance = this;
    const Vector3 origin;
    new GoalFlag(&origin);
}

Stage::~Stage() {
    envCubeMap.reset();
    if (Instance == this) {
        Instance = nullptr;
    }
}
