// The game mode with no sound card and no pad. The mixer's backend is taken away through the
// environment, which the test sets itself with POSIX's setenv.
#include "game/support/ScratchRuntime.h"

#include "engine/Input.h"
#include "engine/Timer.h"
#include "stage/Stage.h"
#include "support/DebugRecorder.h"
#include "ui/TitleScreen.h"

#include <cstdlib>

namespace {

// No sound card and no pad: the real sound system fails to open its device and the game runs
// silent; the pad poll finds nothing and the mouse still plays.
using NoDevices = GameFlowTest;

TEST_F(NoDevices, NoPlaybackDeviceAndNoGamepadRunSilentAndNormal) {
    // No mixer backend, whatever this machine has; read when the library first opens a device.
    setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    DebugRecorder debugLog;
    auto silent = std::make_unique<Sound>();
    silent->Init();
    game->sound = std::move(silent);
    const std::string debug = debugLog.Text();
    unsetenv("ALSOFT_DRIVERS");
    EXPECT_NE(debug.find("[ Sound ] no playback device: running silent\n"), std::string::npos) << debug;
    for (int music = 0; music < Sound::kMusicSlots; ++music) {
        EXPECT_FALSE(game->sound->HasMusic(music)) << music;
    }

    ReachTitle();
    EXPECT_FALSE(PadConnected());
    // The saved volume and the settings' steps reach a sound system with nothing to play.
    EXPECT_FLOAT_EQ(game->sound->Volume(), 0.8f);
    game->sound->StepVolume(true);
    game->sound->PlaySE(Sound::kNextStageEffect);
    Click(*TitleScreen::Get()->GetGui<Gui>("new-game"));
    ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::PLAYING; }), 0);

    // The board tilts under a mouse drag with no pad.
    PointAt(960, 540);
    RunFrames(1);
    host.Press(vk::LeftButton);
    for (int frame = 0; frame < 30; ++frame) {
        PointAt(960 + 10.0f * frame, 540);
        RunFrames(1);
    }
    EXPECT_NE(Stage::Instance->tiltX, 0.0f);
    host.Release(vk::LeftButton);
    RunFrames(60);
    EXPECT_FALSE(PadConnected());
    EXPECT_TRUE(game->timer->running);
    EXPECT_TRUE(audio.calls.empty()) << "the recording mixer was replaced before start-up";
}

} // namespace
