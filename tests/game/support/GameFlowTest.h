#pragma once
#include "audio/Sound.h"
#include "audio/support/RecordingAudioDevice.h"
#include "engine/EngineState.h"
#include "engine/support/EngineTest.h"
#include "game/Game.h"
#include "game/NamedEvent.h"
#include "platform/VirtualKey.h"
#include "render/Meshes.h"
#include "render/support/RecordingDevice.h"
#include "stage/Stage.h"
#include "stage/support/RoutePilot.h"
#include "storage/ContentCatalog.h"
#include "support/TempFolder.h"
#include "ui/FontGui.h"
#include "ui/GlyphCache.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

// The program's game mode on a scripted host and a recording device, at 1920 × 1080, with the
// shipped files of the runtime folder, the save file in a scratch folder and a recording mixer.
class GameFlowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        window.width = 1920;
        window.height = 1080;
        meshes.BuildBoxMesh();
        auto sound = std::make_unique<Sound>();
        sound->Init(std::make_unique<RecordingAudioDevice>(audio), ".");
        // Every game makes its own catalogue, as the program does at start.
        ForgetCatalogue();
        game = new Game(std::move(sound));
        game->savePath = folder / "save.PIBO";
    }

    // Runs frames until the condition holds, at most `limit`; the number of frames run, or -1.
    int RunUntil(const std::function<bool()>& condition, int limit = 2000) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (condition()) {
                return frames;
            }
            RunFrames(1);
        }
        return -1;
    }
    // The rest of a stage's intro; the ball's ticks on the level have waited for its models' hulls.
    void EnterPlay(uint32_t level) {
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::PLAYING; }, 1000), 0);
        ASSERT_TRUE(HullsReady(meshes, *Stage::Instance, level));
    }
    // Start-up done and the iris open: the title takes input.
    void ReachTitle() {
        ASSERT_GE(RunUntil([] { return Engine().inputAllowed; }), 0);
        RunFrames(1);
    }
    // Points at the widget (one frame for the hover test), then presses and releases the left button.
    void Click(const Gui& widget) {
        PointAt(widget.posX, widget.posY);
        RunFrames(1);
        host.Press(vk::LeftButton);
        RunFrames(1);
        host.Release(vk::LeftButton);
        RunFrames(1);
    }
    void PointAt(float x, float y) {
        host.MoveCursor(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)));
    }
    void ReleaseKey(int32_t virtualKey) {
        host.Press(virtualKey);
        RunFrames(1);
        host.Release(virtualKey);
        RunFrames(1);
    }
    // From the title through "新しいゲーム" to play.
    void ReachPlay() {
        ReachTitle();
        GetScreenEvents().startStage();
        ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::PLAYING; }), 0);
    }
    bool Played(int music) const {
        const std::string call = std::to_string(music) + " play looping";
        return std::find(audio.calls.begin(), audio.calls.end(), call) != audio.calls.end();
    }
    // The mixer holds the music pieces that load (the last entry never does), then the effects.
    bool PlayedEffect(int effect) const {
        const std::string call = std::to_string(Sound::kMusicSlots - 1 + effect) + " play once";
        return std::find(audio.calls.begin(), audio.calls.end(), call) != audio.calls.end();
    }
    // The screen of that kind on show, without making one.
    template <typename Screen> static Screen* Shown() {
        Screen* shown = nullptr;
        ForEachObject([&shown](GameObject* object) {
            if (auto* screen = dynamic_cast<Screen*>(object); screen != nullptr && !screen->retired &&
                                                              !screen->guis.empty() &&
                                                              screen->guis.front().gui->visible) {
                shown = screen;
            }
        });
        return shown;
    }
    // For long runs: what the recording device, host and mixer log would otherwise grow every frame.
    void ForgetRecordsEveryFrame() {
        host.onPresent = [this] { ForgetRecords(); };
    }
    void ForgetRecords() {
        gpu.device.draws.clear();
        gpu.device.stencilClears.clear();
        host.deviceCalls.clear();
        audio.calls.clear();
    }
    // Draws that many frames a second: each present takes that long on the scripted clock.
    void DrawAt(int framesPerSecond) { host.frameStep = 1'000'000'000 / framesPerSecond; }
    // Ends this game and starts another from a fresh save, on a fresh host and window, as another
    // run of the program would.
    void StartAgain() {
        TearDown();
        std::filesystem::remove(folder / "save.PIBO");
        host = ScriptedHost{};
        window = Window{};
        audio = AudioLog{};
        SetUp();
    }
    // The game mode makes the catalogue only when there is none: drop one an earlier game left.
    static void ForgetCatalogue() {
        delete ContentCatalog::Instance;
        ContentCatalog::Instance = nullptr;
    }
    template <typename T> static int CountOf() {
        int count = 0;
        ForEachObject([&count](GameObject* object) { count += dynamic_cast<T*>(object) != nullptr; });
        return count;
    }

    ScopedRecordingDevice gpu;
    Meshes meshes;
    TempFolder folder;
    AudioLog audio;
    Game* game = nullptr;
};
