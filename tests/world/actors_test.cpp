/*
 * Checks how level actors are created, how they answer a sphere contact query and how their look
 * is resolved from catalogue patterns. Actors come from the same factory call as in a level, which
 * takes a raw type byte, sixteen floats, a parent and a name. Start and goal points live in static
 * instances, so the fixture resets engine state after a test. The catalogue tests first resolve
 * patterns directly, then write entry files, build a catalogue from them and let the actors find
 * their entry by name.
 */
#include "engine/EngineState.h"
#include "support/DebugRecorder.h"
#include "support/Expectations.h"
#include "world/Actor.h"

#include "storage/ContentCatalog.h"
#include "storage/FixedText.h"
#include "storage/VC_Obj.h"
#include "tests/support/TempFolder.h"
#include "world/CreateActor.h"
#include "world/Cube.h"
#include "world/GoalPoint.h"
#include "world/StartPoint.h"
#include "world/TriggerBox.h"
#include "world/XModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A slab 12 wide and 1 high, lowered by half its height so that its top face is the plane y = 0.
const Matrix kFloorMatrix = MatrixScaling(12, 1, 12) * MatrixTranslation(0, -0.5f, 0);
const Vector3 kOnTheFloor{0, 0.3f, 0}; // radius 0.5: 0.2 into the floor

// The type is passed on as its raw byte, so a value outside the enumeration can be tried as well.
Actor* Create(ActorType type, const Matrix& local = kFloorMatrix, Transform* parent = nullptr,
              std::string_view name = "") {
    return CreateActor(static_cast<uint8_t>(type), &local.m[0][0], parent, name);
}

class Actors : public testing::Test {
protected:
    void TearDown() override {
        ResetEngineState();
        DestroyAllContainers();
    }

    // The fixture owns this parent as a plain member. It is destroyed only after TearDown has run,
    // so it is still there while the engine state is reset.
    Transform board{nullptr, nullptr};
};

TEST_F(Actors, CreateActorBuildsTheKindOfEachTypeAndNothingForOthers) {
    const Matrix local = MatrixTranslation(1, 2, 3);
    board.local = MatrixRotationY(0.5f) * MatrixTranslation(0, -1, 0);
    // The board's world matrix has to be current before children are created, because their
    // expected world matrix is their local one times the board's.
    board.UpdateWorldFromLocal();
    for (ActorType type : {ActorType::CUBE, ActorType::X_MODEL, ActorType::START_POINT, ActorType::GOAL_POINT,
                           ActorType::TRIGGER_BOX}) {
        SCOPED_TRACE(static_cast<int>(type));
        Actor* actor = Create(type, local, &board, "floor");
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->GetActorType(), type);
        EXPECT_EQ(actor->parent, &board);
        ExpectMatrixNear(actor->local, local);
        ExpectMatrixNear(actor->world, local * board.world);
        EXPECT_TRUE(IsValidObject(actor));
        EXPECT_EQ(actor->objectType, ObjectType::Other);
        EXPECT_FALSE(actor->inputEnabled);
    }
    // Counting the registry before and after shows that a rejected type returns null and also
    // leaves no half-made object behind.
    const size_t registered = GameObject::GetRegistry().size();
    EXPECT_EQ(Create(ActorType::Count), nullptr);
    EXPECT_EQ(Create(static_cast<ActorType>(200)), nullptr);
    EXPECT_EQ(GameObject::GetRegistry().size(), registered);
}

// Only the cube takes the name it is given here. The trigger box and the start point stay unnamed,
// and the goal point uses its own fixed name. The goal is hidden but can be touched, while the
// start point is neither seen nor touched.
TEST_F(Actors, NamesAndFlagsOfEachKind) {
    Actor* cube = Create(ActorType::CUBE, kFloorMatrix, nullptr, "floor_wood");
    Actor* trigger = Create(ActorType::TRIGGER_BOX, kFloorMatrix, nullptr, "ignored");
    Actor* start = Create(ActorType::START_POINT, kFloorMatrix, nullptr, "ignored");
    Actor* goal = Create(ActorType::GOAL_POINT, kFloorMatrix, nullptr, "ignored");
    EXPECT_EQ(FieldText(cube->name), "floor_wood");
    EXPECT_EQ(FieldText(trigger->name), "");
    EXPECT_EQ(FieldText(start->name), "");
    EXPECT_EQ(FieldText(goal->name), "GOAL_POINT");
    EXPECT_TRUE(cube->visible && cube->collidable && !cube->inactive);
    EXPECT_FLOAT_EQ(cube->friction, 0.02f);
    EXPECT_FLOAT_EQ(cube->restitution, 0.9f);
    EXPECT_FALSE(start->visible);
    EXPECT_FALSE(start->collidable);
    EXPECT_FALSE(goal->visible);
    EXPECT_TRUE(goal->collidable);

    // A record name filling all 32 bytes has no terminator: it is cut to 31.
    const std::string full(32, 'n');
    EXPECT_EQ(FieldText(Create(ActorType::CUBE, kFloorMatrix, nullptr, full)->name), full.substr(0, 31));
}

TEST_F(Actors, StartAndGoalPointsAreBuiltOnceAndKeepTheirFirstPlacement) {
    Actor* start = Create(ActorType::START_POINT, MatrixTranslation(1, 1, 1), &board);
    Actor* goal = Create(ActorType::GOAL_POINT, MatrixTranslation(2, 2, 2), &board);
    // A second request returns the existing object and ignores the new matrix and the missing
    // parent, so the first placement stays in force.
    EXPECT_EQ(Create(ActorType::START_POINT, MatrixTranslation(5, 5, 5)), start);
    EXPECT_EQ(Create(ActorType::GOAL_POINT, MatrixTranslation(5, 5, 5)), goal);
    EXPECT_EQ(GetStartPoint(), start);
    EXPECT_EQ(start->world.Translation(), (Vector3{1, 1, 1}));
    EXPECT_EQ(goal->world.Translation(), (Vector3{2, 2, 2}));
    EXPECT_EQ(start->parent, &board);

    // Cubes and trigger boxes are no singletons: two calls with the same arguments give two
    // objects.
    EXPECT_NE(Create(ActorType::CUBE), Create(ActorType::CUBE));
    EXPECT_NE(Create(ActorType::TRIGGER_BOX), Create(ActorType::TRIGGER_BOX));
}

TEST_F(Actors, GetStartPointWithoutALevelMakesAnUnparentedOneAtTheOrigin) {
    StartPoint* start = GetStartPoint();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->parent, nullptr);
    EXPECT_TRUE(start->world.IsIdentity());
    // The point made on demand is now the only one. A level that asks for its start point
    // afterwards gets this same object back.
    EXPECT_EQ(Create(ActorType::START_POINT, MatrixTranslation(3, 0, 0), &board), start);
}

TEST_F(Actors, DestroyedSingletonsAreMadeAgainAndSayGoodbye) {
    Actor* start = GetStartPoint();
    Actor* goal = Create(ActorType::GOAL_POINT);
    // The recorder has to exist before the objects are destroyed, since the text is written by
    // their destructors.
    DebugRecorder debugLog;
    GameObject::Destroy(start);
    GameObject::Destroy(goal);
    const std::string debugText = debugLog.Text();
    EXPECT_NE(debugText.find("\n ~StartPoint called. \n"), std::string::npos);
    EXPECT_NE(debugText.find("\n ~GoalPoint called. \n"), std::string::npos);
    // The static instances are cleared on destruction. Otherwise the next request would return a
    // dangling pointer instead of building a new point.
    EXPECT_EQ(StartPoint::Instance, nullptr);
    EXPECT_EQ(GoalPoint::Instance, nullptr);
    EXPECT_NE(GetStartPoint(), nullptr);
}

TEST_F(Actors, ContactFlagsDecideBeforeGeometry) {
    Actor* cube = Create(ActorType::CUBE);
    const SphereContact expected = TestBoxSphere(kFloorMatrix, kOnTheFloor, 0.5f);
    // A known overlap of 0.5 - 0.3 = 0.2 makes sure that the comparisons below are not between two
    // empty contacts.
    ASSERT_NEAR(expected.depth, 0.2f, 1e-6f);
    EXPECT_EQ(cube->TestSphere(kOnTheFloor, 0.5f), expected);
    EXPECT_EQ(Create(ActorType::GOAL_POINT)->TestSphere(kOnTheFloor, 0.5f), expected);

    cube->inactive = true;
    EXPECT_EQ(cube->TestSphere(kOnTheFloor, 0.5f), SphereContact{});
    // Switched back on before the next flag is cleared, so that each of the two flags is shown to
    // suppress the contact alone.
    cube->inactive = false;
    cube->collidable = false;
    EXPECT_EQ(cube->TestSphere(kOnTheFloor, 0.5f), SphereContact{});

    Actor* start = Create(ActorType::START_POINT);
    EXPECT_EQ(start->TestSphere(kOnTheFloor, 0.5f), SphereContact{});
    // Even a sphere centred on the start point gets no contact, so the result does not depend on
    // distance.
    EXPECT_EQ(start->TestSphere(start->world.Translation(), 0.5f), SphereContact{});
}

// The same placement and sphere give a cube a depth of 0.2, but a model has nothing to test
// against until it has a hull.
TEST_F(Actors, AModelWithoutAHullHasNoContact) {
    Actor* model = Create(ActorType::X_MODEL, kFloorMatrix, nullptr, "no_such_model");
    EXPECT_EQ(model->TestSphere(kOnTheFloor, 0.5f), SphereContact{});
}

// The box remembers in its overlapping flag whether the last query touched it, and writes text
// only when that changes. The step to (1, 0.2, 1) changes the depth from 0.2 to 0.3 but stays
// silent, and the last step shows that a new overlap is announced again after leaving.
TEST_F(Actors, TriggerBoxReportsOnlyTheEdgesOfAnOverlap) {
    Actor* trigger = Create(ActorType::TRIGGER_BOX);
    auto& box = dynamic_cast<TriggerBox&>(*trigger);
    const Vector3 away{0, 3, 0};
    struct Step {
        Vector3 center;
        bool overlapping;
        const char* debugText;
    } steps[] = {
        {away, false, ""},
        {kOnTheFloor, true, "\n\nbegin overlap\n\n"},
        {kOnTheFloor, true, ""},
        {{1, 0.2f, 1}, true, ""},
        {away, false, "\n\nend overlap\n\n"},
        {away, false, ""},
        {kOnTheFloor, true, "\n\nbegin overlap\n\n"},
    };
    for (const Step& step : steps) {
        // A fresh recorder for each step keeps the text of earlier steps out of the comparison.
        DebugRecorder debugLog;
        const SphereContact contact = trigger->TestSphere(step.center, 0.5f);
        EXPECT_EQ(debugLog.Text(), step.debugText);
        EXPECT_EQ(contact, TestBoxSphere(kFloorMatrix, step.center, 0.5f))
            << "the box test's result unchanged";
        EXPECT_EQ(box.overlapping, step.overlapping);
    }
}

// --- Catalogue entries ---

PiboActorPatternDataByte Pattern(CubeType cubeType, std::initializer_list<const char*> textures = {},
                                 Vector4 color = {0.5f, 0.25f, 1, 1}) {
    // Zeroed first, so the faces and paths that are not filled in below read as empty text.
    PiboActorPatternDataByte pattern{};
    SetFieldText(pattern.id, "box");
    pattern.type = static_cast<uint8_t>(ActorType::CUBE);
    pattern.cubeType = static_cast<uint8_t>(cubeType);
    int face = 0;
    // Names fill the faces in order from face 0, and an empty name leaves its face empty:
    // {"a.png", "", "", "d.png"} sets faces 0 and 3. The list must not be longer than the
    // pattern's faces.
    for (const char* texture : textures) {
        SetFieldText(pattern.textures[face++], texture);
    }
    pattern.color[0] = color.x;
    pattern.color[1] = color.y;
    pattern.color[2] = color.z;
    pattern.color[3] = color.w;
    return pattern;
}

// Face 0 decides for the whole box. If it is named, the empty faces repeat it; if not, names on
// other faces are dropped. A coloured box without textures gets the wood on face 0 alone, and a
// textured one gets nothing.
TEST(ActorEntryResolution, FaceTexturesPathsAndColour) {
    const std::string wood = "resources/textures/BaseWood.png";
    struct Case {
        const char* what;
        PiboActorPatternDataByte pattern;
        std::array<std::string, 6> faces;
    } cases[] = {
        {"coloured without textures: wood on face 0", Pattern(CubeType::COLORED), {wood, "", "", "", "", ""}},
        {"textured without textures: none", Pattern(CubeType::TEXTURED), {}},
        {"faces left empty repeat face 0",
         Pattern(CubeType::TEXTURED, {"a.png", "", "", "d.png"}),
         {"resources/textures/a.png", "resources/textures/a.png", "resources/textures/a.png",
          "resources/textures/d.png", "resources/textures/a.png", "resources/textures/a.png"}},
        {"a coloured box keeps its own textures",
         Pattern(CubeType::COLORED, {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"}),
         {"resources/textures/a.png", "resources/textures/b.png", "resources/textures/c.png",
          "resources/textures/d.png", "resources/textures/e.png", "resources/textures/f.png"}},
        {"a face without face 0 is ignored", Pattern(CubeType::TEXTURED, {"", "b.png"}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ActorEntry entry = ResolveActorEntry(c.pattern);
        EXPECT_EQ(entry.texturePaths, c.faces);
        EXPECT_EQ(FieldText(entry.id), "box");
        EXPECT_EQ(entry.type, ActorType::CUBE);
        EXPECT_EQ(entry.color, (Vector4{0.5f, 0.25f, 1, 1}));
    }
}

// An invalid component is replaced, not clamped to the nearer end: -0.2 becomes 1 rather than 0,
// while a true 0 is kept.
TEST(ActorEntryResolution, ColourComponentsOutsideZeroToOneBecomeOne) {
    const ActorEntry entry = ResolveActorEntry(Pattern(CubeType::COLORED, {}, {1.5f, -0.2f, 0, 1}));
    EXPECT_EQ(entry.color, (Vector4{1, 1, 0, 1}));
}

TEST(ActorEntryResolution, ModelAndModelTexturePaths) {
    PiboActorPatternDataByte pattern{};
    pattern.type = static_cast<uint8_t>(ActorType::X_MODEL);
    SetFieldText(pattern.xPath, "rock.x");
    SetFieldText(pattern.xTexture, "rock.png");
    ActorEntry entry = ResolveActorEntry(pattern);
    EXPECT_EQ(entry.modelPath, "resources/x/rock.x");
    EXPECT_EQ(entry.modelTexturePath, "resources/textures/rock.png");
    EXPECT_EQ(entry.type, ActorType::X_MODEL);

    // An empty file name must give an empty path, not the bare folder prefix.
    entry = ResolveActorEntry(PiboActorPatternDataByte{});
    EXPECT_EQ(entry.modelPath, "");
    EXPECT_EQ(entry.modelTexturePath, "");
}

class CatalogueActors : public Actors {
protected:
    void SetUp() override {
        // The colour is written with alpha first: 80 is the alpha 128 / 255, FF the red, and green
        // and blue are 0.
        WriteText(folder / "stripes.txt",
                  "id=stripes\ntype=CUBE\ncube-type=TEXTURED\ntex0=a.png\ntex3=d.png\n"
                  "color=#80FF0000\n");
        WriteText(folder / "rock.txt",
                  "id=rock\ntype=X_MODEL\nx-path=rock.x\ntex0=rock.png\ncolor=#FF00FF00\n");
        // Built only after both entry files are written, since it is constructed on their folder.
        catalog = std::make_unique<ContentCatalog>(folder.root.string(), folder / "contents.PIBO");
        ContentCatalog::Instance = catalog.get();
    }
    void TearDown() override {
        // The static pointer does not own the catalogue. It is cleared here because the catalogue
        // itself is destroyed with the fixture, after this method.
        ContentCatalog::Instance = nullptr;
        Actors::TearDown();
    }

    TempFolder folder;
    std::unique_ptr<ContentCatalog> catalog;
};

TEST_F(CatalogueActors, BoxesAndModelsTakeTheirLookFromTheEntryTheirNameFinds) {
    auto& cube = dynamic_cast<Cube&>(*Create(ActorType::CUBE, kFloorMatrix, nullptr, "stripes"));
    EXPECT_EQ(FieldText(cube.entry.id), "stripes");
    EXPECT_EQ(cube.entry.cubeType, CubeType::TEXTURED);
    EXPECT_EQ(cube.entry.texturePaths[0], "resources/textures/a.png");
    EXPECT_EQ(cube.entry.texturePaths[3], "resources/textures/d.png");
    EXPECT_EQ(cube.entry.color, (Vector4{1, 0, 0, 128 / 255.0f}));

    auto& model = dynamic_cast<XModel&>(*Create(ActorType::X_MODEL, kFloorMatrix, nullptr, "rock"));
    EXPECT_EQ(model.entry.modelPath, "resources/x/rock.x");
    // For a model the first texture of the entry becomes the model's texture path.
    EXPECT_EQ(model.entry.modelTexturePath, "resources/textures/rock.png");

    // An id the catalogue lacks: the all-zero pattern, a black wooden box.
    auto& unknown = dynamic_cast<Cube&>(*Create(ActorType::CUBE, kFloorMatrix, nullptr, "missing"));
    EXPECT_EQ(FieldText(unknown.entry.id), "");
    // Wood on face 0 is the result for a coloured box, as a textured one without names would have
    // no path. Zero is a valid colour component, so the black is kept, and so is the alpha of 0.
    EXPECT_EQ(unknown.entry.texturePaths[0], "resources/textures/BaseWood.png");
    EXPECT_EQ(unknown.entry.color, (Vector4{0, 0, 0, 0}));
}

} // namespace
