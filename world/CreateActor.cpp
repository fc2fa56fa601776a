/*
 * Turns a level record's type byte into an actor, after copying its 16 floats into a Matrix. A
 * start or goal request that finds its Instance already set ignores the matrix and parent passed
 * with it.
 */
#include "world/CreateActor.h"

#include "world/Cube.h"
#include "world/GoalPoint.h"
#include "world/StartPoint.h"
#include "world/TriggerBox.h"
#include "world/XModel.h"

#include <cstring>

StartPoint* GetStartPoint(const Matrix* localMatrix, Transform* parent) {
    if (StartPoint::Instance == nullptr) {
        new StartPoint(localMatrix, parent);
    }
    return StartPoint::Instance;
}

Actor* CreateActor(uint8_t type, const float* localMatrix, Transform* parent, std::string_view name) {
    Matrix local;
    std::memcpy(local.m, localMatrix, sizeof(local.m));
    switch (static_cast<ActorType>(type)) {
    case ActorType::CUBE:
        return new Cube(&local, parent, name);
    case ActorType::X_MODEL:
        return new XModel(&local, parent, name);
    case ActorType::START_POINT:
        return GetStartPoint(&local, parent);
    case ActorType::GOAL_POINT:
        if (GoalPoint::Instance == nullptr) {
            // The new pointer is dropped here because the constructor stores itself in Instance,
            // which the return below reads.
            new GoalPoint(&local, parent);
        }
        return GoalPoint::Instance;
    case ActorType::TRIGGER_BOX:
        return new TriggerBox(&local, parent);
    default:
        return nullptr;
    }
}
