#include "stage/Stage.h"

#include "engine/EngineState.h"
#include "engine/Input.h"
#include "engine/PlayState.h"
#include "engine/Window.h"
#include "platform/VirtualKey.h"
#include "render/Camera.h"
#include "render/Effect.h"
#include "render/HLSL.h"
#include "stage/BoardPose.h"
#include "storage/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTiltPerPixel = 0.002f;
constexpr float kLevelStep = 0.1f;
constexpr float kTitleYawStep = 0.0017453292f; // 0.1 degree per frame
constexpr float kFullTurn = 6.2830105f;
constexpr float kYawReturnStep = 0.1f;
constexpr float kDegreesPerRadian = 57.295776f;
constexpr uint8_t kAssistAutoLevel = 2;
constexpr float kKeyTiltStep = 0.025f;  // per tick while a key is held: level to the limit in 40 ticks
constexpr float kStickTiltStep = 0.04f; // per tick with the stick pushed all the way
constexpr float kStickDeadZone = static_cast<float>(kLeftStickDeadZone) / 32767.0f;

// The player's sensitivity (percent of the original rate) as a factor: exactly 1 by default, so the
// board turns bit for bit as it always did.
float Sensitivity(uint16_t Settings::*which) {
    const Settings* settings = SettingsInPlay();
    return settings != nullptr ? static_cast<float>(settings->*which) / 100.0f : 1.0f;
}

// -1 when the player turned forward and back around, else 1.
float UpDown() {
    const Settings* settings = SettingsInPlay();
    return settings != nullptr && settings->invertUpDown ? -1.0f : 1.0f;
}

// -1, 0 or 1 from the keys held for each way.
float KeyAxis(int32_t lessA, int32_t lessB, int32_t moreA, int32_t moreB) {
    return static_cast<float>(KeyHeld(moreA) || KeyHeld(moreB)) -
           static_cast<float>(KeyHeld(lessA) || KeyHeld(lessB));
}

// The stick's travel past its dead zone, squared: fine control near the centre.
float StickCurve(float axis) {
    if (axis == 0.0f) {
        return 0.0f;
    }
    const float travel = std::clamp((std::fabs(axis) - kStickDeadZone) / (1.0f - kStickDeadZone), 0.0f, 1.0f);
    return std::copysign(travel * travel, axis);
}

// Turns slowly on the title screen; on entering a stage it goes back to 0 the shorter way.
float StepYaw(float yaw, GamePhase phase) {
    if (phase == GamePhase::TITLE) {
        yaw += kTitleYawStep;
    }
    if (yaw >= kFullTurn) {
        yaw = 0;
    }
    if (phase == GamePhase::STAGE_INTRO && yaw != 0) {
        if (yaw * kDegreesPerRadian < 180) {
            yaw = std::max(yaw - kYawReturnStep, 0.0f);
        } else {
            yaw = std::min(yaw + kYawReturnStep, kFullTurn); // the wrap above makes it 0 next frame
        }
    }
    return yaw;
}

} // namespace

void Stage::EventBeginPlay() {
    if (HLSL* actorEffect = HLSL::Find("ACTOR"); actorEffect != nullptr && actorEffect->effect != nullptr) {
        actorEffect->effect->SetTexture("cubeTex", envCubeMap.get());
        actorEffect->effect->CommitChanges();
    }
}

void Stage::EventTick(float) {
    const GamePhase phase = CurrentPhase();
    // The reflections stay put while the camera flies to the goal.
    if (Camera::Instance != nullptr && phase != GamePhase::STAGE_CLEARED) {
        actorEffectCameraPos = Camera::Instance->eye;
    }

    if (!IsFrozenPhase(phase)) {
        UpdateDrag();
        UpdateKeysAndStick();
        yaw = StepYaw(yaw, phase);
        if (SaveInPlay() != nullptr && SaveInPlay()->assistLevel == kAssistAutoLevel && !dragging &&
            !steering) {
            AutoLevel();
        }
    }
    // Also while paused, so the board keeps its orientation.
    ApplyTilt();
}

void Stage::EventMouseButtonDown(MouseButtonEvent& event) {
    if (event.button == 0) {
        dragStart = {event.x, event.y};
        dragging = true;
    }
}

void Stage::EventMouseButtonUp(MouseButtonEvent& event) {
    if (event.button == 0) {
        dragCurrent = {event.x, event.y};
        dragging = false;
    }
}

void Stage::UpdateDrag() {
    const ClientPoint cursor = CursorPosition();
    const ViewportPixel p{cursor.x - (Window::Instance != nullptr ? Window::Instance->viewportX : 0),
                          cursor.y - (Window::Instance != nullptr ? Window::Instance->viewportY : 0)};
    if (dragging) {
        dragCurrent = p;
        // Screen y grows downward: dragging up tilts forward.
        const Vector2 drag{float(p.x - dragStart.x), -float(p.y - dragStart.y)};
        dragLength = Length(drag);
        dragDirection = Vec2Normalize(drag);
    }
    if (!dragBaseTaken) {
        dragBaseX = tiltX;
        dragBaseY = tiltY;
        dragBaseTaken = true;
    }
    if (dragging) {
        const float perPixel = kTiltPerPixel * Sensitivity(&Settings::mouseSensitivity);
        tiltX = dragLength * dragDirection.x * perPixel + dragBaseX;
        tiltY = dragLength * dragDirection.y * UpDown() * perPixel + dragBaseY;
    } else {
        // The next drag continues from wherever the board is now.
        dragBaseX = tiltX;
        dragBaseY = tiltY;
    }
}

void Stage::UpdateKeysAndStick() {
    const bool live =
        inputEnabled && Engine().inputAllowed && Window::Instance != nullptr && Window::Instance->hasFocus;
    if (!live) {
        steering = false;
        steeringEnded = false;
        return;
    }
    // Arrows and W A S D tilt the way a drag in that direction does: up (or W) leans forward.
    const float upDown = UpDown();
    const Vector2 keys{KeyAxis(vk::Left, 'A', vk::Right, 'D'), KeyAxis(vk::Down, 'S', vk::Up, 'W') * upDown};
    const GamepadAxes& pad = PadAxes();
    const Vector2 stick{StickCurve(pad.leftX), StickCurve(pad.leftY) * upDown};
    const bool held = keys.x != 0 || keys.y != 0 || stick.x != 0 || stick.y != 0;
    // Levelling ends the steering as it ends a drag: what is still held counts again once let go.
    if (steeringEnded) {
        steeringEnded = held;
        steering = false;
        return;
    }
    steering = held;
    const float rate = Sensitivity(&Settings::stickSensitivity);
    const float keyStep = kKeyTiltStep * rate;
    const float stickStep = kStickTiltStep * rate;
    const float newX = std::clamp(tiltX + keys.x * keyStep + stick.x * stickStep, -1.0f, 1.0f);
    const float newY = std::clamp(tiltY + keys.y * keyStep + stick.y * stickStep, -1.0f, 1.0f);
    // A drag held meanwhile continues from the board as the keys or the stick left it.
    dragBaseX += newX - tiltX;
    dragBaseY += newY - tiltY;
    tiltX = newX;
    tiltY = newY;
}

bool Stage::AutoLevel() {
    dragging = false;
    steeringEnded = steeringEnded || steering;
    steering = false;
    dragStart = {};
    dragCurrent = {};
    const bool wasLevel = tiltX == 0 && tiltY == 0;
    tiltX = StepToward(tiltX, 0.0f, kLevelStep);
    tiltY = StepToward(tiltY, 0.0f, kLevelStep);
    return wasLevel;
}

void Stage::ApplyTilt() {
    tiltX = std::clamp(tiltX, -1.0f, 1.0f);
    tiltY = std::clamp(tiltY, -1.0f, 1.0f);
    appliedTilt = {tiltX, tiltY, yaw};
    world = BoardPose(appliedTilt, world.Translation());
    UpdateLocalFromWorld(true);
}
