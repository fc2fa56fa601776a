/*
 * Turns the camera's state into a view matrix once per tick, either by playing a scripted move or
 * by following an object. The Start functions only record a move's end points, speed and end flag;
 * EventTick then advances it in modes 0, 3 and 4. In modes 1 and 2 the tick pulls the target after
 * the board or ball, derives the eye from target, pitch and distance, and eases the distance
 * towards the value Zoom stored for that mode. It ends by rebuilding the view and handing it to
 * the device; while the game is frozen none of this runs.
 */
#include "render/Camera.h"

#include "engine/EngineState.h"
#include "engine/Input.h"
#include "engine/PlayState.h"
#include "engine/Transform.h"
#include "engine/Window.h"
#include "platform/GpuDevice.h"
#include "platform/PadButton.h"

#include <algorithm>
#include <cmath>

Camera* Camera::Instance = nullptr;

std::map<int32_t, float>& CameraDesiredDistances() {
    return Engine().Held<CameraDistances>().desired;
}

namespace {

constexpr float kQuarterTurn = 0.7853982f;
constexpr float kFollowSpeed = 8.0f;
// 0.8 units per tick, so easing the follow distance from 50 to 15 takes 44 ticks.
constexpr float kDistanceStep = 0.1f * kFollowSpeed;
constexpr float kTitleMoveSpeed = 0.02f;
constexpr float kShortMoveSpeed = 0.05f;

constexpr int32_t kKeyFollowToggle = 84; // T
constexpr uint32_t kPadFollowToggle = pad::Y;

constexpr float kNearest = 15.0f;
constexpr float kFarthest = 50.0f;
constexpr float kWheelNotchDistance = 10.0f;
constexpr float kStickZoomPerTick = 0.5f; // the right stick pushed all the way: one notch in 20 ticks

Vector3 PositionOf(const Transform* followed) {
    return followed != nullptr ? followed->world.Translation() : Vector3{};
}

} // namespace

Camera::Camera() {
    objectType = ObjectType::Camera;
    Instance = this;
}

Camera::~Camera() {
    // A camera created later has already taken Instance over, and destroying the older one must
    // not clear it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

Camera* Camera::Create() {
    auto* camera = new Camera();
    camera->initialPitch = kQuarterTurn;
    camera->initialDistance = 50.0f;
    camera->Init({0, 0, 0}, kQuarterTurn, 50.0f);
    camera->ApplyMatrices();
    return camera;
}

// With a pitch of 45 degrees and a distance of 50, homeEye becomes about (0, 35.36, -35.36). The
// eye itself starts elsewhere, and view stays the identity until ApplyMatrices or a tick builds
// it.
void Camera::Init(const Vector3& newTarget, float newPitch, float newDistance) {
    target = newTarget;
    eye = {-20, 6, -10};
    up = {0, 1, 0};
    pitch = newPitch;
    distance = newDistance;
    // Not offset by the target: the moves end above the board's centre.
    homeEye = {0, std::sin(pitch) * distance, -std::cos(pitch) * distance};
    view = Matrix::Identity();
    moveProgress = 0;
    mode = 0;
    moveActive = false;
    moveEndsGoalView = false;
    moveEndsReset = false;
    moveEndsTitleMove = false;
}

void Camera::ApplyMatrices() {
    worldMatrix = Matrix::Identity();
    // The fallback also covers a window of height 0, which must not reach the division.
    const float aspect = Window::Instance != nullptr && Window::Instance->height != 0
                             ? float(Window::Instance->width) / float(Window::Instance->height)
                             : 16.0f / 9.0f;
    projection = MatrixPerspectiveFovLH(kQuarterTurn, aspect, 0.01f, 1000.0f);
    view = MatrixLookAtLH(eye, target, up);
    if (HasDevice()) {
        GpuDevice& device = GetDevice();
        device.SetTransform(TransformKind::World, worldMatrix);
        device.SetTransform(TransformKind::View, view);
        device.SetTransform(TransformKind::Projection, projection);
    }
}

void Camera::StartMove(const Vector3& toEye, const Vector3& toTarget, const Vector3& toUp, float speed,
                       MoveEnd end) {
    eyeStart = eye;
    targetStart = target;
    upStart = up;
    eyeEnd = toEye;
    targetEnd = toTarget;
    upEnd = toUp;
    moveSpeed = speed;
    switch (end) {
    case MoveEnd::TitleMove:
        moveEndsTitleMove = true;
        break;
    case MoveEnd::GoalView:
        moveEndsGoalView = true;
        break;
    case MoveEnd::Reset:
        moveEndsReset = true;
        break;
    }
    moveActive = true;
}

// Leaves mode alone, so the move advances only while mode is 0, 3 or 4; Init sets it to 0.
void Camera::StartTitleMove() {
    if (moveEndsTitleMove) {
        return;
    }
    StartMove(homeEye, PositionOf(board), {0, 1, 0}, kTitleMoveSpeed, MoveEnd::TitleMove);
}

void Camera::StartResetMove() {
    StartMove(homeEye, PositionOf(board), {0, 1, 0}, kShortMoveSpeed, MoveEnd::Reset);
    mode = 1;
}

// Mode 4 outlasts the move: once AdvanceMove has closed it, the camera rests at its last pose
// until the mode changes or another move starts.
void Camera::StartGoalView(const Vector3& toEye, const Vector3& toTarget, const Vector3& toUp) {
    if (moveEndsGoalView) {
        return;
    }
    StartMove(toEye, toTarget, toUp, kShortMoveSpeed, MoveEnd::GoalView);
    mode = 4;
}

void Camera::EventTick(float) {
    if (IsGameFrozen()) {
        return;
    }
    switch (mode) {
    case 0:
    case 3:
    case 4:
        AdvanceMove();
        break;
    case 1:
        Approach(PositionOf(board), kFollowSpeed);
        PlaceEye();
        break;
    case 2:
        Approach(PositionOf(ball), kFollowSpeed);
        PlaceEye();
        break;
    default:
        break;
    }
    if (mode == 1 || mode == 2) {
        if (inputEnabled && Engine().inputAllowed) {
            // Pushing the right stick up brings the camera closer, as the wheel turned forward does.
            Zoom(PadAxes().rightY * kStickZoomPerTick);
        }
        // Outside the input check, so the distance keeps easing while input is blocked. PlaceEye
        // has already run, so the new distance shows on the next tick.
        distance = StepToward(distance, CameraDesiredDistances()[mode], kDistanceStep);
    }
    view = MatrixLookAtLH(eye, target, up);
    SetViewTransform();
}

void Camera::EventKeyDown(KeyEvent event) {
    if (event.keyCode == kKeyFollowToggle) {
        ToggleFollow();
    }
}

void Camera::EventGamepadButtonDown(uint32_t button) {
    if (button == kPadFollowToggle) {
        ToggleFollow();
    }
}

void Camera::EventMouseWheel(int32_t notches) {
    Zoom(float(notches) * kWheelNotchDistance);
}

void Camera::ToggleFollow() {
    if (mode == 1) {
        mode = 2;
    } else if (mode == 2) {
        mode = 1;
    }
}

void Camera::Zoom(float closer) {
    if (mode != 1 && mode != 2) {
        return;
    }
    // A reference into the map, so each follow mode keeps its own zoom. From 50, one notch forward
    // gives 40, while one notch back asks for 60 and is held at 50.
    float& desired = CameraDesiredDistances()[mode];
    desired = std::clamp(desired - closer, kNearest, kFarthest);
}

void Camera::Approach(const Vector3& p, float speed) {
    // Splitting the step by direction keeps the path straight: an offset of (3, 0, 4) gives shares
    // 0.6, 0 and 0.8, so at speed 8 x moves by 0.48 and z by 0.64.
    const Vector3 u = Vec3Normalize(p - target);
    const float step = 0.1f * speed;
    target.x = StepToward(target.x, p.x, step * std::fabs(u.x));
    target.y = StepToward(target.y, p.y, step * std::fabs(u.y));
    target.z = StepToward(target.z, p.z, step * std::fabs(u.z));
}

void Camera::PlaceEye() {
    eye = {target.x, target.y + std::sin(pitch) * distance, target.z - std::cos(pitch) * distance};
    distance = std::clamp(distance, 15.0f, 75.0f);
}

// The pose uses the progress from before this tick's increment, so the first tick shows the
// starting pose. A tick that finds progress at 1 or more only closes the move.
void Camera::AdvanceMove() {
    if (!moveActive) {
        return;
    }
    if (moveProgress >= 1.0f) {
        moveProgress = 0;
        moveActive = false;
        if (moveEndsTitleMove) {
            // The flag and moveActive are cleared before the event is raised; with mode 1 set
            // after it, Approach takes over on the next tick.
            moveEndsTitleMove = false;
            titleMoveEnded();
            mode = 1;
        } else if (moveEndsGoalView) {
            moveEndsGoalView = false;
        } else if (moveEndsReset) {
            moveEndsReset = false;
        }
        return;
    }
    const float t = moveProgress;
    up = upStart + (upEnd - upStart) * t;
    eye = eyeStart + (eyeEnd - eyeStart) * t;
    target = targetStart + (targetEnd - targetStart) * t;
    moveProgress += moveSpeed;
}

void Camera::SetViewTransform() {
    if (HasDevice()) {
        GetDevice().SetTransform(TransformKind::View, view);
    }
}
