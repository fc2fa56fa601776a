/*
 * Works out a camera pose beside the goal flag and hands it to the camera; without a camera, stage
 * or flag nothing happens.
 */
#include "ui/GoalCloseUp.h"

#include "render/Camera.h"
#include "stage/Stage.h"
#include "world/GoalFlag.h"

namespace {
constexpr float kEyeDistance = 10.0f;
}

GoalCloseUpPose ComputeGoalCloseUpPose(const Matrix& boardWorld, const Matrix& flagWorld) {
    const Vector3 side = Vec3Normalize(flagWorld.Row(0));
    const Vector3 flagUp = Vec3Normalize(flagWorld.Row(1));
    const Vector3 forward = Vec3Normalize(flagWorld.Row(2));
    const Vector3 position = flagWorld.Translation();
    // The distance applies along each flag axis, so the eye is about 17.3 from the flag.
    // Normalising the rows removes any scale.
    return {position + kEyeDistance * (flagUp - side - forward), position, Vec3Normalize(boardWorld.Row(1))};
}

void StartGoalCloseUp() {
    if (Camera::Instance == nullptr || Stage::Instance == nullptr || GoalFlag::Instance == nullptr) {
        return;
    }
    const GoalCloseUpPose pose = ComputeGoalCloseUpPose(Stage::Instance->world, GoalFlag::Instance->world);
    Camera::Instance->StartGoalView(pose.eye, pose.target, pose.up);
}
