#pragma once
#include "base/Math.h"
#include "platform/Host.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Meshes;
class ScriptedHost;
class Stage;
class Pibo;
struct Window;

struct Waypoint {
    float x = 0;
    float z = 0;
    float speed = 0.1f; // wanted speed towards it, units per frame
    float reach = 0.9f; // counts as passed within this distance
};

// One route per shipped stage, from tests/stage/routes.txt: "stage N" starts a route, then one
// waypoint a line: x z [speed [reach]]. A stage without a route gets an empty one.
std::vector<std::vector<Waypoint>> ReadRoutes();

// Whether every model of the level has its collision hull, finished by its worker thread (the
// ball's first tick on the level loads the models and waits for them).
bool HullsReady(Meshes& meshes, const Stage& stage, uint32_t level);

// A player with nothing but the mouse: one drag held from the middle of the viewport, the cursor
// moved so that the board leans the ball along the route's waypoints, judged from the ball's
// position and speed in the board's frame. The cursor stays on the screen, so the reach is limited.
class RoutePilot {
public:
    RoutePilot(ScriptedHost& host, const Window& window, std::vector<Waypoint> route);

    // Sets this frame's button and cursor; call once before every frame of play.
    void Steer(const Stage& stage, const Pibo& ball);
    // Lets go of the button if it is held (after the goal, before a menu click).
    void LetGo();

    int falls = 0;   // times the ball left the board
    size_t next = 0; // the waypoint it heads for

private:
    void Press(const Stage& stage);
    // Moves the held cursor to where the drag gives the wanted tilt (dragging up leans forward).
    void Lean(float tiltX, float tiltY);

    ScriptedHost& host;
    const Window& window;
    std::vector<Waypoint> route;
    bool holding = false;
    ClientPoint pressedAt;
    float baseX = 0; // the board's tilt when the drag began
    float baseY = 0;
    bool started = false;
    Vector3 previous;
    bool fallen = false;
    float lagX = 0; // what the lean adds for a ball that stays slower than wanted
    float lagZ = 0;
};
