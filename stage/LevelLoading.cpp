#include "stage/Stage.h"

#include "base/Debug.h"
#include "engine/EngineState.h"
#include "storage/FixedText.h"
#include "storage/VC_Vector.h"
#include "world/Actor.h"
#include "world/CreateActor.h"
#include "world/GoalPoint.h"
#include "world/StartPoint.h"

#include <cstring>

namespace {

constexpr uint32_t kRemovalsPerFrame = 10;

bool IsSharedPoint(const Actor* actor) {
    const ActorType type = actor->GetActorType();
    return type == ActorType::START_POINT || type == ActorType::GOAL_POINT;
}

// The start and goal points are shared by every level: each level puts them where its record says,
// relative to the board.
void PlaceSharedPoint(Stage& stage, const ActorSaveData& record) {
    Actor* point = nullptr;
    if (record.type == static_cast<uint8_t>(ActorType::START_POINT)) {
        point = StartPoint::Instance;
    } else if (record.type == static_cast<uint8_t>(ActorType::GOAL_POINT)) {
        point = GoalPoint::Instance;
    }
    if (point == nullptr) {
        return;
    }
    // A start point the ball asked for before any level had one hangs on nothing yet.
    if (point->parent != &stage) {
        point->SetParent(&stage);
    }
    std::memcpy(point->local.m, record.localMatrix, sizeof(point->local.m));
    point->UpdateWorldFromLocal();
}

} // namespace

std::string LevelFilePath(uint32_t level) {
    return fmt::format("{}{}{}.{}", "data/LevelDatas/", "LevelData", level, "PIBO");
}

bool Stage::LoadLevel(uint32_t level) {
    if (level >= kLevelCount) {
        DebugPrint("Stage::LoadLevel: no level {}\n", level);
        return false;
    }
    std::vector<ActorSaveData>& records = levelRecords[level];
    std::vector<Actor*>& actors = levelActors[level];
    const bool firstLoad = records.empty();
    if (firstLoad) {
        // Read-only: the registry keeps the container, which never writes the file back.
        new VC_Vector<ActorSaveData>(LevelFilePath(level), &records, false, true);
    }

    for (uint32_t other = 0; other < kLevelCount; ++other) {
        if (other == level) {
            continue;
        }
        for (Actor* actor : levelActors[other]) {
            if (!IsSharedPoint(actor)) {
                actor->inactive = true;
            }
        }
    }

    if (firstLoad) {
        actors.reserve(records.size());
        for (const ActorSaveData& record : records) {
            if (Actor* actor = CreateActor(record.type, record.localMatrix, this, FieldText(record.name))) {
                actors.push_back(actor);
            }
            PlaceSharedPoint(*this, record);
        }
    } else {
        for (Actor* actor : actors) {
            actor->inactive = false;
        }
        for (const ActorSaveData& record : records) {
            PlaceSharedPoint(*this, record);
        }
    }
    return true;
}

bool Stage::MinimalizeData() {
    const uint32_t kept = SaveInPlay() != nullptr ? SaveInPlay()->stage : 0;
    for (uint32_t level = 0; level < kLevelCount; ++level) {
        if (level != kept) {
            levelRecords[level].clear();
        }
    }

    // Each destruction compacts the registry: spread them over frames, a few per frame.
    AddTask([] { Engine().tasksPerFrame = kRemovalsPerFrame; });
    for (uint32_t level = 0; level < kLevelCount; ++level) {
        if (level == kept) {
            continue;
        }
        for (Actor* actor : levelActors[level]) {
            if (!IsSharedPoint(actor)) {
                AddTask([actor] { GameObject::Destroy(actor); });
            }
        }
        levelActors[level].clear();
    }
    AddTask([] { Engine().tasksPerFrame = 1; });
    return true;
}
