#pragma once
#include "base/Math.h"
#include "engine/BoundEvent.h"
#include "engine/GameObject.h"

#include <cstdint>
#include <map>

class Transform;

// The one camera: sets the view, projection and world transforms every 3D draw reads. It looks at
// its target from above at a fixed pitch, follows the board (mode 1) or the ball (mode 2) at an
// adjustable distance, and runs the game mode's scripted moves (modes 0, 3 and 4).
class Camera : public GameObject {
public:
    // Which end action a move carries.
    enum class MoveEnd { TitleMove, GoalView, Reset };

    Camera();
    ~Camera() override;

    // Builds the camera as the game starts it: looking at the origin from the initial pitch and distance.
    static Camera* Create();

    // Back to the initial pose around target: mode 0, no move running.
    void Init(const Vector3& newTarget, float newPitch, float newDistance);
    // Projection from the game viewport, view from the current pose; sets all three device transforms.
    void ApplyMatrices();

    // Starts a move from the current pose to the given one, advancing by speed per update.
    void StartMove(const Vector3& toEye, const Vector3& toTarget, const Vector3& toUp, float speed,
                   MoveEnd end);
    // From wherever the camera is down to the board (a game starts from the title); titleMoveEnded is
    // raised when it ends. Not restarted while one is still pending.
    void StartTitleMove();
    // Back above the board after a retry or for the next stage; follows the board meanwhile.
    void StartResetMove();
    // Towards the goal flag after a clear. Not restarted while one is still pending.
    void StartGoalView(const Vector3& toEye, const Vector3& toTarget, const Vector3& toUp);

    void EventTick(float seconds) override;
    // 'T' swaps following the board and the ball.
    void EventKeyDown(KeyEvent event) override;
    // The pad's Y swaps following the board and the ball, as 'T' does.
    void EventGamepadButtonDown(uint32_t button) override;
    // In the follow modes each notch brings the camera 10 units closer (within 15..50); the right
    // stick does the same gradually.
    void EventMouseWheel(int32_t notches) override;

    int32_t mode = 0; // 0, 3, 4: scripted moves only; 1: follow the board; 2: follow the ball
    Vector3 target;
    Vector3 eye{-20, 6, -10};
    Vector3 up{0, 1, 0};
    Vector3 homeEye; // above the board's centre: where the start and reset moves end
    Vector3 eyeEnd, targetEnd, upEnd;
    Vector3 eyeStart, targetStart, upStart;
    Matrix view;
    Matrix worldMatrix;
    Matrix projection;
    float distance = 50.0f;
    float pitch = 0.7853982f;
    float initialDistance = 50.0f;
    float initialPitch = 0.7853982f;
    float moveSpeed = 0;
    float moveProgress = 0;
    bool moveActive = false;
    bool moveEndsGoalView = false;
    bool moveEndsReset = false;
    bool moveEndsTitleMove = false;
    // What the follow modes look at; the origin for either while it is missing.
    const Transform* board = nullptr;
    const Transform* ball = nullptr;

    static Camera* Instance;
    // Raised when the start move from the title ends.
    static inline BoundEvent<> titleMoveEnded{"TitleCameraMoveEnded"};

private:
    void ToggleFollow();
    // The follow distance the camera eases to, closer by this much (within 15..50); follow modes only.
    void Zoom(float closer);
    // Moves target towards p along the straight line, 0.1 × speed per update, stopping exactly on p.
    void Approach(const Vector3& p, float speed);
    void PlaceEye();
    void AdvanceMove();
    void SetViewTransform();
};

inline const std::map<int32_t, float> kInitialCameraDistances{{1, 50.0f}, {2, 15.0f}};
// Follow distance the camera eases to, per mode; the wheel changes it. A mode without an entry gets 0.
// Kept in the engine state: it outlives every camera, as a rebuilt world keeps the player's zoom.
struct CameraDistances {
    std::map<int32_t, float> desired = kInitialCameraDistances;
};
std::map<int32_t, float>& CameraDesiredDistances();
