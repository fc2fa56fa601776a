#include "stage/support/RoutePilot.h"

#include "engine/Window.h"
#include "platform/ScriptedHost.h"
#include "platform/VirtualKey.h"
#include "render/Meshes.h"
#include "stage/Stage.h"
#include "world/Actor.h"
#include "world/Pibo.h"
#include "world/XModel.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr float kTiltPerPixel = 0.002f;
constexpr float kKeyTiltStep = 0.025f;  // what a held key turns the tilt by in a tick
constexpr float kStickTiltStep = 0.04f; // and the stick pushed all the way
constexpr float kStickDeadZone = 7848.0f / 32767.0f;

// The raw stick value that turns the tilt by `step` in a tick: the inverse of the stick's curve.
int16_t StickFor(float step) {
    const float speed = std::clamp(step / kStickTiltStep, -1.0f, 1.0f);
    if (std::fabs(speed) < 1e-4f) {
        return 0;
    }
    const float axis = kStickDeadZone + std::sqrt(std::fabs(speed)) * (1.0f - kStickDeadZone);
    return static_cast<int16_t>(std::copysign(std::min(axis * 32767.0f, 32767.0f), speed));
}

float Distance(const Vector3& p, const Waypoint& w) {
    return std::hypot(w.x - p.x, w.z - p.z);
}

} // namespace

std::vector<std::vector<Waypoint>> ReadRoutes() {
    std::vector<std::vector<Waypoint>> routes(Stage::kLevelCount);
    std::ifstream file(std::string(PIBO_SOURCE_DIR) + "/tests/stage/routes.txt");
    std::string line;
    std::vector<Waypoint>* route = nullptr;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) {
            continue;
        }
        if (first == "stage") {
            uint32_t stage = 0;
            words >> stage;
            route = stage < routes.size() ? &routes[stage] : nullptr;
            continue;
        }
        Waypoint point;
        point.x = std::stof(first);
        words >> point.z;
        if (float speed; words >> speed) {
            point.speed = speed;
            if (float reach; words >> reach) {
                point.reach = reach;
            }
        }
        if (route != nullptr) {
            route->push_back(point);
        }
    }
    return routes;
}

bool HullsReady(Meshes& meshes, const Stage& stage, uint32_t level) {
    for (Actor* actor : stage.levelActors[level]) {
        if (auto* model = dynamic_cast<XModel*>(actor);
            model != nullptr && meshes.GetConvexHull(model->entry.modelPath.c_str()) == nullptr) {
            return false;
        }
    }
    return true;
}

RoutePilot::RoutePilot(ScriptedHost& host, const Window& window, std::vector<Waypoint> route, Hands hands)
    : host(host), window(window), route(std::move(route)), hands(hands) {}

void RoutePilot::Steer(const Stage& stage, const Pibo& ball) {
    const Vector3 p = ball.local.Translation();
    if (!started) {
        previous = p;
        started = true;
    }
    const Vector3 v = p - previous; // per frame, in the board's frame
    previous = p;
    if (p.y < -2 && !fallen) {
        fallen = true; // off the board: the route starts again from the respawn
        ++falls;
        next = 0;
        lagX = lagZ = 0;
    }
    if (fallen && p.y > -2) {
        fallen = false;
    }
    if (hands == Hands::Mouse) {
        if (!HoldDrag(stage)) {
            return;
        }
    } else if (fallen) {
        LetGo(); // the keys and the stick wait until the board has levelled and the ball is back
        return;
    }
    if (route.empty()) {
        return;
    }
    while (next + 1 < route.size() && Distance(p, route[next]) < route[next].reach) {
        ++next;
    }
    const Waypoint& w = route[next];
    const float dx = w.x - p.x;
    const float dz = w.z - p.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float speed = std::min(w.speed, 0.02f + 0.05f * distance);
    const float wantX = distance > 0 ? dx / distance * speed : 0;
    const float wantZ = distance > 0 ? dz / distance * speed : 0;
    constexpr float kGain = 12.0f;
    constexpr float kMaxTilt = 0.7f;
    // Leaning harder while the ball keeps lagging gets it up slopes that match the plain lean.
    lagX = std::clamp(lagX * 0.97f + (wantX - v.x) * 0.4f, -0.5f, 0.5f);
    lagZ = std::clamp(lagZ * 0.97f + (wantZ - v.z) * 0.4f, -0.5f, 0.5f);
    const float tiltX = std::clamp((wantX - v.x) * kGain + lagX, -kMaxTilt, kMaxTilt);
    const float tiltY = std::clamp((wantZ - v.z) * kGain + lagZ, -kMaxTilt, kMaxTilt);
    switch (hands) {
    case Hands::Mouse:
        Lean(tiltX, tiltY);
        break;
    case Hands::Keys:
        LeanWithKeys(stage, tiltX, tiltY);
        break;
    case Hands::Stick:
        PushStick(stage, tiltX, tiltY);
        break;
    }
}

bool RoutePilot::HoldDrag(const Stage& stage) {
    if (holding && stage.dragging) {
        return true;
    }
    // A fall levels the board and ends the drag: let go and take hold again.
    if (holding) {
        LetGo();
    } else {
        Press(stage);
    }
    return false;
}

void RoutePilot::LetGo() {
    if (holding) {
        host.Release(vk::LeftButton);
        holding = false;
    }
    for (int32_t key : {vk::Left, vk::Right, vk::Up, vk::Down}) {
        HoldKey(key, false);
    }
    if (hands == Hands::Stick) {
        host.ConnectGamepad(GamepadState{});
    }
}

void RoutePilot::PushStick(const Stage& stage, float tiltX, float tiltY) {
    GamepadState pad;
    pad.thumbLX = StickFor(tiltX - stage.tiltX);
    pad.thumbLY = StickFor(tiltY - stage.tiltY);
    host.ConnectGamepad(pad);
}

void RoutePilot::LeanWithKeys(const Stage& stage, float tiltX, float tiltY) {
    // Within half a step of the wanted tilt the keys are let go, so the board does not swing about it.
    constexpr float kNear = kKeyTiltStep * 0.5f;
    HoldKey(vk::Right, tiltX - stage.tiltX > kNear);
    HoldKey(vk::Left, stage.tiltX - tiltX > kNear);
    HoldKey(vk::Up, tiltY - stage.tiltY > kNear);
    HoldKey(vk::Down, stage.tiltY - tiltY > kNear);
}

void RoutePilot::HoldKey(int32_t key, bool held) {
    if (held && !host.IsKeyDown(key)) {
        host.Press(key);
    } else if (!held && host.IsKeyDown(key)) {
        host.Release(key);
    }
}

// Presses at the middle; the board's tilt at that moment is where the drag starts from.
void RoutePilot::Press(const Stage& stage) {
    pressedAt = {int32_t(window.width / 2), int32_t(window.height / 2)};
    host.MoveCursor(pressedAt.x, pressedAt.y);
    baseX = stage.tiltX;
    baseY = stage.tiltY;
    host.Press(vk::LeftButton);
    holding = true;
}

void RoutePilot::Lean(float tiltX, float tiltY) {
    const int32_t x = pressedAt.x + int32_t(std::lround((tiltX - baseX) / kTiltPerPixel));
    const int32_t y = pressedAt.y - int32_t(std::lround((tiltY - baseY) / kTiltPerPixel));
    host.MoveCursor(std::clamp(x, 0, int32_t(window.width) - 1),
                    std::clamp(y, 0, int32_t(window.height) - 1));
}
