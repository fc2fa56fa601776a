#pragma once
#include "base/Math.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "storage/ActorSaveData.h"
#include "storage/Records.h"
#include "storage/SaveData.h"
#include "world/Board.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Actor;
class HLSLObject;
class GpuTexture;
struct PlayState;

// A pixel of the game viewport: origin at its top-left corner, y downward.
struct ViewportPixel {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const ViewportPixel&, const ViewportPixel&) = default;
};

// The wooden board the player tilts. Its transform is the parent of every placed actor and of the
// ball, so tilting it carries everything on it. It also keeps, per level slot, the records read
// from the level file and the actors built from them: a level is read once and afterwards only
// switched on and off.
class Stage : public GameObject, public Transform, public Board {
public:
    static constexpr uint32_t kLevelCount = ::kLevelCount;

    // Registers, sizes the per-level lists and creates the goal flag. The level in use is read off
    // `play` and `save` whenever it is asked for (LevelInUse): the stage keeps references to them.
    Stage(const PlayState& play, const SaveData& save);
    ~Stage() override;

    // --- Levels (LevelLoading.cpp) ---
    // Makes `level` the active one, reading its file and building its actors on its first load;
    // the start and goal points move to where this level puts them. False, with nothing changed, for
    // a level without a slot.
    bool LoadLevel(uint32_t level);
    // Keeps only the saved stage's level; the other levels' actors are destroyed by queued tasks,
    // ten per frame. Always true.
    bool MinimalizeData();

    // --- Board tilt (StageTilt.cpp) ---
    void EventBeginPlay() override;
    // Tilt and yaw steps and the rotation build; the picture is drawn after the ticks (DrawScene).
    void EventTick(float seconds) override;
    void EventMouseButtonDown(MouseButtonEvent& event) override;
    void EventMouseButtonUp(MouseButtonEvent& event) override;
    // The drag vector from the cursor into tiltX and tiltY.
    void UpdateDrag();
    // Arrow keys, W A S D and the pad's left stick turn the tilt at a steady rate while held; what
    // they add also moves the base of a drag in progress, so whichever device moved last drives.
    void UpdateKeysAndStick();
    // One step of 0.1 of both tilt inputs towards 0; true when both were already 0.
    bool AutoLevel() override;
    // Rebuilds the board's rotation from tiltX, tiltY and yaw; the children follow.
    void ApplyTilt();
    // The tilt the last ApplyTilt turned the board to; the ball rolls on it in the tick that follows.
    const BoardTilt& AppliedTilt() const { return appliedTilt; }

    // --- What the ball reads (StageQueries.cpp) ---
    // The level whose actors are live: the saved stage, or on the title the level it shows.
    uint32_t LevelInUse() const;
    // The actors of the level in use; null for a level without a slot.
    const std::vector<Actor*>* ActorsInUse() const override;
    SphereContact TestActor(Actor& actor, const Vector3& center, float radius) override;
    Vector3 StartPosition() const override;
    Vector3 Up() const override;

    // --- Scene pass (ScenePass.cpp) ---
    // Splits the shown level's active actors into backActors and frontActors by their distance
    // from the eye compared with the ball's, each nearest first where the order cannot show.
    void BuildDrawLists();
    // The 3D part of a drawn frame: the actor effect's settings and the draw lists from the state the
    // ticks left, then sky, back actors, goal flag, ball, front actors with the highlight.
    void DrawScene();

    float yaw = 0.0f;   // about the board's own up axis, radians
    float tiltX = 0.0f; // sideways tilt input, -1..1
    float tiltY = 0.0f; // forward tilt input, -1..1
    ViewportPixel dragStart;
    ViewportPixel dragCurrent;
    bool dragging = false;
    bool steering = false;      // a tilt key is held or the stick is out of its dead zone
    bool steeringEnded = false; // levelled while steering: keys and stick wait to be let go
    Vector2 dragDirection;      // unit drag vector, x to the right, y upward
    float dragLength = 0.0f;
    std::vector<std::vector<Actor*>> levelActors;         // per level slot; the registry owns the actors
    std::vector<std::vector<ActorSaveData>> levelRecords; // per level slot, in file order

    // Kept from tick to tick by the tilt; the draw lists are rebuilt by every drawn frame.
    float dragBaseX = 0.0f; // the tilt the current drag started from
    float dragBaseY = 0.0f;
    bool dragBaseTaken = false;
    Vector3 actorEffectCameraPos; // the eye the actor effect reflects from, held while flying to the goal
    std::vector<HLSLObject*> backActors;
    std::vector<HLSLObject*> frontActors;
    bool drawNearestFirst = true; // false draws in the level's order (to compare pictures)
    // The environment cube map the actor effect reflects; loaded at start-up.
    std::shared_ptr<GpuTexture> envCubeMap;

    static Stage* Instance;

private:
    const PlayState& play;
    const SaveData& save;
    BoardTilt appliedTilt;
};

// "data/LevelDatas/LevelData{level}.PIBO".
std::string LevelFilePath(uint32_t level);
