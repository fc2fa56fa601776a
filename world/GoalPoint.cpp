/*
 * Ties the goal to the flag: the constructor hangs an existing flag under the goal, and drawing
 * passes through to the flag's geometry and world matrix. The flag has to be built first, as a
 * goal made without one attaches nothing.
 */
#include "world/GoalPoint.h"

#include "base/Debug.h"
#include "render/Effect.h"
#include "render/LightColor.h"
#include "world/GoalFlag.h"

GoalPoint* GoalPoint::Instance = nullptr;

GoalPoint::GoalPoint(const Matrix* localMatrix, Transform* parent)
    : Actor(localMatrix, parent, "GOAL_POINT") {
    visible = false;
    Instance = this;
    GoalFlag* flag = GoalFlag::Instance;
    if (flag == nullptr) {
        return;
    }
    flag->world = world;
    flag->UpdateLocalFromWorld(true);
    flag->SetParent(this);
    // Written after parenting, since this height is relative to the goal; the update below carries
    // it into the flag's world matrix.
    flag->local._42 = 1.0f;
    flag->UpdateWorldFromLocal();
}

GoalPoint::~GoalPoint() {
    DebugPrint("\n {} called. \n", "~GoalPoint");
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GoalPoint::SetEffectParameters(Effect* drawing) {
    SetCameraMatrices();
    drawing->SetMatrix("mat_LocalWorld", GoalFlag::Instance != nullptr ? GoalFlag::Instance->world : world);
    lightColor = GlobalLightColor();
    drawing->SetVector("lightColor", lightColor);
    mulColor = {1, 1, 1, 1};
    drawing->SetVector("mulColor", mulColor);
}

bool GoalPoint::Draw(Effect* drawing) {
    if (!inactive && visible && GoalFlag::Instance != nullptr) {
        GoalFlag::Instance->Draw(drawing);
    }
    return true;
}
