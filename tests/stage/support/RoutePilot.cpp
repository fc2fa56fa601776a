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

RoutePilot::RoutePilot(ScriptedHost& host, const Window& window, std::vector<Waypoint> route)
    : host(host), window(window), route(std::move(route)) {}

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
    if (!holding || !stage.dragging) {
        // A fall levels the board and ends the drag: let go and take hold again.
        if (holding) {
            LetGo();
        } else {
            Press(stage);
        }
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
    Lean(std::clamp((wantX - v.x) * kGain + lagX, -kMaxTilt, kMaxTilt),
         std::clamp((wantZ - v.z) * kGain + lagZ, -kMaxTilt, kMaxTilt));
}

void RoutePilot::LetGo() {
    if (holding) {
        host.Release(vk::LeftButton);
        holding = false;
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
