/*
 * Runs BuildWorld on a fresh Game inside a scratch folder and checks what it leaves in the
 * engine's singletons and in the GameObject registry. The fixture makes the scratch folder the
 * current directory first, because the ball's model is looked up by a relative path, and TearDown
 * undoes the engine state and the directory. One test writes a model before the build and checks
 * tick order, links and positions. The other builds without it and checks the log, the missing
 * parent and the fall.
 */
#include "engine/EngineState.h"
#include "engine/GameObject.h"
#include "engine/Window.h"
#include "game/Game.h"
#include "game/GameWorld.h"
#include "platform/ScriptedHost.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/Textures.h"
#include "render/support/Fixtures.h"
#include "render/support/RecordingDevice.h"
#include "stage/Stage.h"
#include "support/DebugRecorder.h"
#include "support/HostWindow.h"
#include "world/GoalFlag.h"
#include "world/Gravity.h"
#include "world/Pibo.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The world's start-up step on a fresh run, in a folder with or without the ball's model.
class BuildWorldTest : public ::testing::Test, protected ScriptedHostAndWindow {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        // create_directories also makes missing parents, so the scratch root exists by the time
        // current_path enters it.
        std::filesystem::create_directories(files.Path("resources/x"));
        std::filesystem::current_path(files.Path(""));
        game = new Game();
    }
    void TearDown() override {
        ResetEngineState();
        // The current directory belongs to the whole process, so it is put back here, before the
        // fixture's members and with them the scratch folder are destroyed.
        std::filesystem::current_path(previous);
    }

    Game* game = nullptr;
    ScopedRecordingDevice gpu;
    ScratchFolder files;
    std::filesystem::path previous;
};

TEST_F(BuildWorldTest, CreatesTheWorldInTickOrderAndPutsTheBallOnTheBoard) {
    // Two quads 0.1 apart, the first using material 0 and the second material 1; the materialCount
    // of 2 expected below comes from them.
    files.Write(
        "resources/x/pibo_kari.x",
        XModelText(
            {{{{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}}, 0},
             {{{-0.5f, 0.5f, 0.1f}, {0.5f, 0.5f, 0.1f}, {0.5f, -0.5f, 0.1f}, {-0.5f, -0.5f, 0.1f}}, 1}},
            {{1, 0, 0, 1}, {0, 0, 1, 1}}));
    BuildWorld(*game, game->saveData);

    ASSERT_NE(Textures::Instance, nullptr);
    ASSERT_NE(Gravity::Instance, nullptr);
    ASSERT_NE(Camera::Instance, nullptr);
    ASSERT_NE(Stage::Instance, nullptr);
    ASSERT_NE(GoalFlag::Instance, nullptr);
    ASSERT_NE(Pibo::Instance, nullptr);
    ASSERT_NE(DayNightCycleSkyBox::Instance, nullptr);
    const GameObject::Registry& registry = GameObject::GetRegistry();
    // Only the six known objects are picked out, in registry order, so other registered objects do
    // not disturb the comparison, while one registered twice would appear as an extra entry.
    std::vector<GameObject*> order;
    for (GameObject* object : registry) {
        for (GameObject* made : std::initializer_list<GameObject*>{
                 Gravity::Instance, Camera::Instance, DayNightCycleSkyBox::Instance, Stage::Instance,
                 GoalFlag::Instance, Pibo::Instance}) {
            if (object == made) {
                order.push_back(object);
            }
        }
    }
    EXPECT_EQ(order,
              (std::vector<GameObject*>{Gravity::Instance, Camera::Instance, DayNightCycleSkyBox::Instance,
                                        Stage::Instance, GoalFlag::Instance, Pibo::Instance}))
        << "gravity and the stage tick before the ball";

    EXPECT_EQ(Camera::Instance->view, MatrixLookAtLH({-20, 6, -10}, {0, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(Stage::Instance->inputEnabled);
    EXPECT_EQ(Pibo::Instance->parent, Stage::Instance);
    EXPECT_EQ(Pibo::Instance->board, Stage::Instance);
    EXPECT_EQ(Camera::Instance->board, Stage::Instance);
    EXPECT_EQ(Camera::Instance->ball, Pibo::Instance);
    EXPECT_EQ(Pibo::Instance->world.Translation(), (Vector3{0, 5, 0}));
    EXPECT_EQ(Pibo::Instance->materialCount, 2u);
    EXPECT_EQ(Pibo::Instance->texture, nullptr) << "no reflection picture in this folder";
}

TEST_F(BuildWorldTest, MissingBallModelLeavesABareBallOffTheBoard) {
    // The recorder must exist before BuildWorld runs, since the message is written during the
    // build.
    DebugRecorder debugLog;
    BuildWorld(*game, game->saveData);
    const std::string debug = debugLog.Text();
    EXPECT_NE(debug.find("BuildWorld: the ball's model could not be read\n"), std::string::npos);
    ASSERT_NE(Pibo::Instance, nullptr);
    // Without a model the ball gets no parent, yet its board link is still set.
    EXPECT_EQ(Pibo::Instance->parent, nullptr);
    EXPECT_EQ(Pibo::Instance->board, Stage::Instance) << "it still rolls on the board's actors";
    EXPECT_EQ(Pibo::Instance->materialCount, 0u);

    // It still falls.
    for (int i = 0; i < 10; ++i) {
        window.Frame();
    }
    // _42 is the y translation of the row-vector matrix. The ball starts at 5, so any smaller
    // value shows that the ten frames moved it down.
    EXPECT_LT(Pibo::Instance->world._42, 5.0f);
}

} // namespace
