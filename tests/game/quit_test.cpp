#include "audio/Sound.h"
#include "audio/support/RecordingAudioDevice.h"
#include "engine/EngineState.h"
#include "engine/ExitSave.h"
#include "engine/RunGame.h"
#include "engine/support/EngineTest.h"
#include "game/Game.h"
#include "game/NamedEvent.h"
#include "platform/VirtualKey.h"
#include "render/Meshes.h"
#include "render/support/RecordingDevice.h"
#include "storage/VC_Obj.h"
#include "support/TempFolder.h"
#include "ui/GlyphCache.h"
#include "ui/ScreenEvents.h"
#include "ui/TitleScreen.h"

namespace {

// The whole program loop on the scripted host: start-up, the title, "終了する", the closing iris and
// the exit path.
class QuitTest : public EngineTest {
protected:
    void SetUp() override {}

    // The program's loop with the game mode on a recording mixer and the scratch save file; the exit
    // code.
    int RunProgram() {
        AddExitSave([] { WriteAllContainers(); });
        return RunGame(host, window, nullptr, [this] {
            auto sound = std::make_unique<Sound>();
            sound->Init(std::make_unique<RecordingAudioDevice>(audio), ".");
            game = new Game(std::move(sound));
            game->savePath = folder / "save.PIBO";
            game->saveData.stage = 0;
        });
    }

    ScopedRecordingDevice gpu;
    Meshes meshes;
    TempFolder folder;
    AudioLog audio;
    Game* game = nullptr;
};

TEST_F(QuitTest, QuitClosesTheIrisThenEndsTheLoopAndWritesTheSaveFile) {
    host.clientSize = {1920, 1080};
    host.Focus(true);
    meshes.BuildBoxMesh();
    uint32_t releasedAt = 0;
    int step = 0;
    host.onPresent = [&] {
        if (host.presentCount > 3000) {
            host.PostQuit(); // the click never quit: end the test
            return;
        }
        if (!Engine().inputAllowed && step == 0) {
            return;
        }
        const Gui* quit = TitleScreen::Get()->GetGui<Gui>("quit");
        switch (step++) {
        case 0:
            game->saveData.assistLevel = 2;
            host.MoveCursor(static_cast<int32_t>(quit->posX), static_cast<int32_t>(quit->posY));
            break;
        case 1:
            host.Press(vk::LeftButton);
            break;
        case 2:
            host.Release(vk::LeftButton);
            releasedAt = host.presentCount;
            break;
        default:
            break;
        }
    };
    const int exitCode = RunProgram();
    EXPECT_EQ(exitCode, 0);
    ASSERT_GT(releasedAt, 0u) << "the title took input";
    ASSERT_LT(host.presentCount, 3000u) << "the click ended the game";
    // The click lands in the frame after the release; the iris closes in 68 updates and the quit
    // follows 300 ms later.
    EXPECT_NEAR(static_cast<int>(host.presentCount - releasedAt), 1 + 68 + 20, 3);
    EXPECT_EQ(ReadBytes(folder / "save.PIBO"), (std::vector<unsigned char>{0, 0, 0, 0, 2, 80}));
    EXPECT_EQ(Game::Instance, nullptr);
}

// A whole run: a stage played, the pause menu's "セーブしてタイトルに戻る", then "終了する". Under the
// sanitizers this is the exit path after play, checked for leaks when the process ends.
TEST_F(QuitTest, QuitAfterPlayingAStageEndsTheLoopAndSavesTheStage) {
    host.clientSize = {1920, 1080};
    host.Focus(true);
    meshes.BuildBoxMesh();
    enum class Step { Title, Intro, Pause, Paused, BackToTitle, Quit } step = Step::Title;
    host.onPresent = [&] {
        if (host.presentCount > 6000) {
            host.PostQuit(); // stuck somewhere: end the test
            return;
        }
        switch (step) {
        case Step::Title:
            if (Engine().inputAllowed) {
                GetScreenEvents().startStage();
                step = Step::Intro;
            }
            break;
        case Step::Intro:
            if (game->phase == GamePhase::PLAYING) {
                host.Press(vk::Escape);
                step = Step::Pause;
            }
            break;
        case Step::Pause:
            host.Release(vk::Escape);
            step = Step::Paused;
            break;
        case Step::Paused:
            if (game->phase == GamePhase::PAUSED) {
                GetScreenEvents().returnToTitle();
                step = Step::BackToTitle;
            }
            break;
        case Step::BackToTitle:
            if (game->phase == GamePhase::TITLE && Engine().inputAllowed) {
                GetScreenEvents().quit();
                step = Step::Quit;
            }
            break;
        case Step::Quit:
            break;
        }
    };
    const int exitCode = RunProgram();
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(step, Step::Quit) << "the run reached the title again and quit";
    EXPECT_LT(host.presentCount, 6000u);
    EXPECT_EQ(ReadBytes(folder / "save.PIBO"), (std::vector<unsigned char>{0, 0, 0, 0, 0, 80}));
    EXPECT_EQ(Game::Instance, nullptr);
    EXPECT_TRUE(GameObject::GetRegistry().empty());
}

} // namespace
