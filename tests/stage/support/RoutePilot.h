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

// A player leaning the board so that the ball follows the route's waypoints, judged from the ball's
// position and speed in the board's frame, with nothing but one device:
// - the mouse: one drag held from the middle of the viewport, the cursor moved to where the drag
//   gives the wanted tilt (the cursor stays on the screen, so the reach is limited);
// - the keys: the arrow keys held while the board's tilt is short of the wanted one, let go near it;
// - the pad: the left stick pushed as far as turns the tilt to the wanted one in a tick, at most all
//   the way.
class RoutePilot {
public:
    enum class Hands { Mouse, Keys, Stick };

    RoutePilot(ScriptedHost& host, const Window& window, std::vector<Waypoint> route,
               Hands hands = Hands::Mouse);

    // Sets this frame's button, keys and cursor; call once before every frame of play.
    void Steer(const Stage& stage, const Pibo& ball);
    // Lets go of the button and the keys held (after the goal, before a menu click).
    void LetGo();

    int falls = 0;   // times the ball left the board
    size_t next = 0; // the waypoint it heads for

private:
    // True while the drag is held; otherwise lets go or takes hold again, one per frame.
    bool HoldDrag(const Stage& stage);
    void Press(const Stage& stage);
    // Moves the held cursor to where the drag gives the wanted tilt (dragging up leans forward).
    void Lean(float tiltX, float tiltY);
    // Holds the arrow keys that turn the board's tilt towards the wanted one.
    void LeanWithKeys(const Stage& stage, float tiltX, float tiltY);
    void HoldKey(int32_t key, bool held);
    void PushStick(const Stage& stage, float tiltX, float tiltY);

    ScriptedHost& host;
    const Window& window;
    std::vector<Waypoint> route;
    Hands hands;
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
