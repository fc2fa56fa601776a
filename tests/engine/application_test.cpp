/*
 * Runs the whole game loop against a fake host and checks what happens around it: the order of
 * saving and deleting at quit, the files left behind, and the window and viewport set at the
 * start. Tests steer the loop from the host's present callback or post the quit before it starts.
 * Exit saves are registered before RunGame is called.
 */
#include "engine/support/EngineTest.h"

#include "engine/ExitSave.h"
#include "engine/RunGame.h"
#include "game/Game.h"
#include "storage/SaveData.h"
#include "storage/VC.h"
#include "storage/VC_Obj.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// RunGame sets the host and the window record itself; the fixture only cleans up.
class RunGameTest : public EngineTest {
protected:
    void SetUp() override {}
};

TEST_F(RunGameTest, QuitSavesThenDeletesEveryObjectInOrder) {
    Game* gameDuringRun = nullptr;
    // Runs while the game is still whole: the three objects are the Game and both recorders.
    AddExitSave([this, &gameDuringRun] {
        log.push_back(fmt::format("save, {} objects alive", GameObject::GetRegistry().size()));
        gameDuringRun = Game::Instance;
    });
    // The recorders are created at the first present, begin and draw before the second, then tick
    // by 1/60 s and draw again before the third, where the quit ends the loop.
    host.onPresent = [this] {
        if (host.presentCount == 1) {
            new Recorder(log, "a");
            new Recorder(log, "b");
        }
        if (host.presentCount == 3) {
            host.PostQuit();
        }
    };
    EXPECT_EQ(RunGame(host, window, nullptr, [] { new Game(); }), 0);
    EXPECT_THAT(log,
                ElementsAre("a:BeginPlay", "b:BeginPlay", "a:Draw", "b:Draw", "a:Tick 0.016667",
                            "b:Tick 0.016667", "a:Draw", "b:Draw", "save, 3 objects alive", "a:~", "b:~"));
    EXPECT_NE(gameDuringRun, nullptr);
    EXPECT_EQ(Game::Instance, nullptr);
    EXPECT_TRUE(GameObject::GetRegistry().empty());
    EXPECT_EQ(Window::Instance, nullptr);
    EXPECT_FALSE(HasHost());
}

TEST_F(RunGameTest, QuitWritesTheRecordFilesBeforeTheObjectsGo) {
    TempFolder folder;
    SaveData saveData{};
    host.onPresent = [&] {
        if (host.presentCount == 1) {
            new VC<SaveData>(folder / "save.PIBO", &saveData);
            // Filled in after the container is created, so the file can match only if the data is
            // read again at exit.
            saveData = {3, 1, 1, 4, 2, 90};
            host.PostQuit();
        }
    };
    AddExitSave([] { WriteAllContainers(); });
    RunGame(host, window, nullptr, [] { new Game(); });
    EXPECT_EQ(ReadBytes(folder / "save.PIBO"), (std::vector<unsigned char>{3, 1, 1, 4, 2, 90}));
}

TEST_F(RunGameTest, FullScreenWindowGetsTheClientSizeAndItsViewport) {
    host.clientSize = {1280, 1024};
    // Set away from zero, so that the move to the corner can be seen.
    window.x = 220;
    window.y = 180;
    host.PostQuit();
    RunGame(host, window, nullptr, [] { new Game(); });
    EXPECT_EQ(window.x, 0);
    EXPECT_EQ(window.y, 0);
    EXPECT_EQ(window.width, 1280u);
    EXPECT_EQ(window.height, 720u);
    // A width of 1280 at 16:9 gives a height of 720, and the remaining 1024 − 720 = 304 rows are
    // split into two bars of 152.
    EXPECT_EQ(window.viewportY, 152);
    EXPECT_THAT(host.deviceCalls, ElementsAre("SetViewport"));
}

TEST_F(RunGameTest, WindowedModeKeepsItsPosition) {
    window.fullscreen = false;
    // Posted in advance, so the loop ends by itself and the window setup is what remains to be
    // checked.
    host.PostQuit();
    RunGame(host, window, nullptr, [] { new Game(); });
    EXPECT_EQ(window.x, 220);
    EXPECT_EQ(window.y, 180);
    EXPECT_EQ(window.width, 1365u);
    EXPECT_EQ(window.viewportX, 1);
}

} // namespace
