// The game mode drawn on the real device in a 960 × 540 window, played by the stage tests' route
// pilot through scripted input at 60 frames per second. A picture of every screen over the running
// stage goes to build/<preset>/screens/moment-*.png, and the CPU time per frame of the heaviest
// stage's play and of the congratulation's paper showers is printed as "[ Timing ]" lines.
#include "game/support/GameFlowTest.h"

#include "engine/FrameTiming.h"
#include "engine/Timer.h"
#include "platform/ShiftJis.h"
#include "render/Camera.h"
#include "render/DayNightCycleSkyBox.h"
#include "render/support/Fixtures.h"
#include "render/support/GlScene.h"
#include "stage/GhostBall.h"
#include "stage/Stage.h"
#include "stage/support/RoutePilot.h"
#include "ui/Canvas_Settings.h"
#include "ui/Congratulation.h"
#include "ui/CutInAnimationCanvas.h"
#include "ui/DayNightCycleSkyBoxController.h"
#include "ui/GuideText.h"
#include "ui/KeyFocus.h"
#include "ui/PauseMenu.h"
#include "ui/StageClearedCanvas.h"
#include "ui/TimesUpCanvas.h"
#include "ui/TitleScreen.h"
#include "ui/Translation.h"
#include "world/Pibo.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kWidth = 960;
constexpr uint32_t kHeight = 540;
constexpr int kStageFrames = 60 * 60;

// Where the heaviest shipped stage (the most actors and models) sits in the save's stage index.
constexpr uint8_t kHeaviestStage = 5;

// The sky on the slider's 10:30 notch, so the pictures do not change with the hour the tests run.
void WriteSave(const std::string& path, uint8_t stage) {
    const unsigned char save[6] = {stage, 0, 1, 2, 0, 80};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(save), 6);
}

class GameOnScreen : public GameFlowTest {
protected:
    void SetUp() override {
        // The device first: the flow's box mesh is built on it.
        scene = std::make_unique<GlScene>(kWidth, kHeight);
        ASSERT_TRUE(scene->Ready()) << scene->Error();
        GameFlowTest::SetUp();
        window.width = kWidth;
        window.height = kHeight;
        host.clientSize = {kWidth, kHeight};
        // The frame is rendered where the program would present it, and the next one starts clear.
        host.onPresent = [this] {
            scene->Finish();
            if (!pictureName.empty()) {
                const std::filesystem::path folder =
                    std::filesystem::path(PIBO_RUNTIME_DIR).parent_path() / "screens";
                std::filesystem::create_directories(folder);
                picture = scene->Picture();
                WritePng((folder / (picturePrefix + pictureName + ".png")).string(), picture);
                pictureName.clear();
            }
            scene->Clear(0xFF000000u);
        };
        scene->Clear(0xFF000000u);
        WriteSave(folder / "save.PIBO", 0);
    }
    void TearDown() override {
        host.onPresent = nullptr;
        GameFlowTest::TearDown();
        scene.reset();
    }

    // The next frame's picture, saved under the name.
    const Image& Picture(const std::string& name) {
        pictureName = name;
        RunFrames(1);
        return picture;
    }

    // Frames of play until the goal, -1 when the time ran out; the CPU time of those frames in
    // `timing`.
    int Play(uint32_t level, FrameTiming& timing, RoutePilot::Hands hands = RoutePilot::Hands::Mouse) {
        RoutePilot pilot(host, window, routes[level], hands);
        CurrentFrameTiming() = {};
        int frames = 1;
        for (; frames <= kStageFrames + 60; ++frames) {
            pilot.Steer(*Stage::Instance, *Pibo::Instance);
            RunFrames(1);
            if (game->phase != GamePhase::PLAYING) {
                break;
            }
        }
        timing = CurrentFrameTiming();
        pilot.LetGo();
        return game->phase == GamePhase::STAGE_CLEARED ? frames : -1;
    }

    // A save that continues from the stage, "続ける" on the title, and the intro up to play.
    void ContinueFrom(uint32_t level) {
        WriteSave(folder / "save.PIBO", uint8_t(level));
        ReachTitle();
        ASSERT_FALSE(HasFatalFailure());
        Click(*TitleScreen::Get()->GetGui<Gui>("continue"));
        ASSERT_EQ(game->phase, GamePhase::STAGE_INTRO);
        EnterPlay(level);
    }

    static void ReportTiming(const char* what, const FrameTiming& timing, int frames) {
        const double perFrame = 1e-6 / frames;
        std::printf("[ Timing ] %s: %d frames; per frame: tick %.3f ms, draw %.3f ms\n", what, frames,
                    double(timing.frameNanoseconds - timing.drawNanoseconds) * perFrame,
                    double(timing.drawNanoseconds) * perFrame);
    }

    // How many pixels of two pictures differ within a box given in percent.
    static int Changed(const Image& a, const Image& b, float left, float top, float right, float bottom) {
        int changed = 0;
        for (uint32_t y = uint32_t(top * kHeight / 100); y < uint32_t(bottom * kHeight / 100); ++y) {
            for (uint32_t x = uint32_t(left * kWidth / 100); x < uint32_t(right * kWidth / 100); ++x) {
                changed += a.At(x, y) != b.At(x, y);
            }
        }
        return changed;
    }

    std::unique_ptr<GlScene> scene;
    std::string pictureName;
    std::string picturePrefix = "moment-";
    Image picture;
    const std::vector<std::vector<Waypoint>> routes = ReadRoutes();
};

TEST_F(GameOnScreen, EveryScreenOverARunningStage) {
    ReachTitle();
    ASSERT_FALSE(HasFatalFailure());
    RunFrames(30);
    const Image title = Picture("title");
    ASSERT_NE(Shown<DayNightCycleSkyBoxController>(), nullptr);
    // The day-night bar at the lower right, the menu at the left.
    EXPECT_GT(Changed(title, Image(kWidth, kHeight), 75, 83, 98, 91), 2000);

    Click(*TitleScreen::Get()->GetGui<Gui>("new-game"));
    ASSERT_GE(RunUntil([] { return CountOf<GuideText>() == 1; }, 400), 0);
    RunFrames(40);
    const Image guide = Picture("guide");

    EnterPlay(0);
    ASSERT_FALSE(HasFatalFailure());
    RoutePilot warmUp(host, window, routes[0]);
    for (int i = 0; i < 30; ++i) {
        warmUp.Steer(*Stage::Instance, *Pibo::Instance);
        RunFrames(1);
    }
    warmUp.LetGo();
    RunFrames(1);
    const Image hud = Picture("hud");
    // The timer's board at the top centre.
    EXPECT_GT(Changed(guide, hud, 40, 0, 60, 15), 1000) << "the guide text gave way to the timer";

    ReleaseKey(vk::Escape);
    ASSERT_EQ(game->phase, GamePhase::PAUSED);
    const Image paused = Picture("pause");
    EXPECT_GT(Changed(hud, paused, 30, 35, 70, 65), 50000) << "the view dimmed behind the menu";
    Click(*PauseMenu::Get()->GetGui<Gui>("settings"));
    ASSERT_EQ(game->phase, GamePhase::PAUSE_SETTINGS);
    const Image settings = Picture("settings-from-pause");
    EXPECT_GT(Changed(paused, settings, 35, 30, 90, 36), 2000) << "the volume row";
    Click(*Canvas_Settings::Get()->GetGui<Gui>("text-Back"));
    Click(*PauseMenu::Get()->GetGui<Gui>("resume"));
    ASSERT_EQ(game->phase, GamePhase::PLAYING);

    FrameTiming timing;
    ASSERT_GT(Play(0, timing), 0) << "stage 1 not cleared";
    ASSERT_GE(RunUntil([] { return Shown<StageClearedCanvas>() != nullptr; }, 300), 0);
    RunFrames(40);
    const Image cleared = Picture("stage-clear");
    const std::string clearTime = Shown<StageClearedCanvas>()->GetGui<FontGui>("text-clear-time")->text;
    EXPECT_NE(clearTime.find(Sjis("秒")), std::string::npos) << Utf8FromSjis(clearTime);
    EXPECT_GT(Changed(hud, cleared, 20, 20, 80, 80), 50000);

    // The cut-in: bars sliding in, the logo, the bars leaving.
    Click(*Shown<StageClearedCanvas>()->GetGui<Gui>("next"));
    CutInAnimationCanvas* cutIn = nullptr;
    ASSERT_GE(RunUntil([&cutIn] { return (cutIn = Shown<CutInAnimationCanvas>()) != nullptr; }, 400), 0);
    ASSERT_GE(RunUntil([cutIn] { return cutIn->updates >= 15; }, 100), 0);
    const Image cutIn1 = Picture("cut-in-1");
    ASSERT_GE(RunUntil([cutIn] { return cutIn->logoUpdates >= 60; }, 300), 0);
    const Image cutIn2 = Picture("cut-in-2");
    ASSERT_GE(RunUntil([cutIn] { return cutIn->logoUpdates >= 140; }, 300), 0);
    const Image cutIn3 = Picture("cut-in-3");
    EXPECT_GT(Changed(cutIn1, cutIn2, 0, 0, 100, 100), 20000);
    EXPECT_GT(Changed(cutIn2, cutIn3, 0, 0, 100, 100), 20000);

    // Stage 2 left alone until the countdown ends; long frames run eight ticks each and get there
    // in fewer pictures.
    EnterPlay(1);
    ASSERT_FALSE(HasFatalFailure());
    host.frameStep = 250'000'000;
    ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::TIME_UP; }, 60 * 60 / 8 + 10), 0);
    host.frameStep = 16'666'667;
    ASSERT_GE(RunUntil([] { return Shown<TimesUpCanvas>() != nullptr; }, 300), 0);
    RunFrames(40);
    const Image timeUp = Picture("time-up");
    EXPECT_GT(Changed(cleared, timeUp, 0, 15, 100, 40), 50000) << "the red band";
}

// Where the ghost is drawn, in pixels of the picture.
ClientPoint GhostOnScreen() {
    const Vector3 place = GhostBall::Instance->DrawnWorld().Translation();
    const Vector3 clip = Vec3TransformCoord(place, Camera::Instance->view * Camera::Instance->projection);
    return {int32_t((clip.x * 0.5f + 0.5f) * kWidth), int32_t((0.5f - clip.y * 0.5f) * kHeight)};
}

// Stage 1 cleared with the keys, then retried with the keys from the clear panel at noon, at dusk and
// (with the sky following a clock that runs on) at midnight: while the player's ball rests, the ghost
// of the first clear rolls up the lane, changing the pixels where it is, translucent.
TEST_F(GameOnScreen, GhostShowsAtNoonDuskAndMidnightAfterAKeysRetry) {
    ReachTitle();
    ASSERT_FALSE(HasFatalFailure());
    RunFrames(30);
    Click(*TitleScreen::Get()->GetGui<Gui>("new-game"));
    ASSERT_GE(RunUntil([] { return CountOf<GuideText>() == 1; }, 400), 0);
    RunFrames(40);
    EnterPlay(0);
    ASSERT_FALSE(HasFatalFailure());
    FrameTiming timing;
    ASSERT_GT(Play(0, timing, RoutePilot::Hands::Keys), 0) << "stage 1 not cleared";
    ASSERT_FALSE(game->records.best[0].ticks.empty());

    int minute = 0;
    DayNightCycleSkyBox::localClock = [&minute] { return TimeOfDay{12, 17, 23, 40 + (minute++ / 600), 0}; };
    const struct {
        const char* name;
        SkyCycleMode mode;
        uint8_t slide;
    } times[] = {{"noon", SkyCycleMode::USER_PREFERENCE, 3},
                 {"dusk", SkyCycleMode::USER_PREFERENCE, 4},
                 {"midnight", SkyCycleMode::SYNC_LOCAL_DATETIME, 0}};
    for (const auto& time : times) {
        SCOPED_TRACE(time.name);
        DayNightCycleSkyBox::Instance->cycleMode = time.mode;
        DayNightCycleSkyBox::Instance->slide = time.slide;
        ASSERT_GE(RunUntil([] { return Shown<StageClearedCanvas>() != nullptr; }, 300), 0);
        RunFrames(40);
        SetKeyFocus(Shown<StageClearedCanvas>()->GetGui<Gui>("retry"));
        UseInputDevice(InputDevice::Keyboard);
        ReleaseKey(vk::Return);
        EnterPlay(0);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(GhostBall::Instance, nullptr);
        RunFrames(60);
        ASSERT_TRUE(GhostBall::Instance->Shown());
        const ClientPoint at = GhostOnScreen();
        const Image with = Picture(fmt::format("ghost-{}", time.name));
        RunFrames(60);
        const Image after = Picture(fmt::format("ghost-{}-later", time.name));
        // Where the ghost was, about 16 pixels across at this size, the lane shows again a second
        // later: most of the box changes, and clearly, whatever the hour.
        int changed = 0;
        int difference = 0;
        for (int y = at.y - 8; y < at.y + 8; ++y) {
            for (int x = at.x - 8; x < at.x + 8; ++x) {
                const int a = int(with.At(uint32_t(x), uint32_t(y)) >> 8 & 0xFF);
                const int b = int(after.At(uint32_t(x), uint32_t(y)) >> 8 & 0xFF);
                changed += with.At(uint32_t(x), uint32_t(y)) != after.At(uint32_t(x), uint32_t(y));
                difference += std::abs(a - b);
            }
        }
        EXPECT_GT(changed, 100) << "the ghost at " << at.x << ", " << at.y;
        EXPECT_GT(difference / 256, 5) << "the ghost's green stands apart from the lane's";
        FrameTiming again;
        ASSERT_GT(Play(0, again, RoutePilot::Hands::Keys), 0) << "stage 1 not cleared again";
    }
    DayNightCycleSkyBox::localClock = ReadLocalTime;
}

TEST_F(GameOnScreen, HeaviestStagePlayTimed) {
    ContinueFrom(kHeaviestStage);
    ASSERT_FALSE(HasFatalFailure());
    FrameTiming timing;
    const int frames = Play(kHeaviestStage, timing);
    ASSERT_GT(frames, 0) << "not cleared";
    ReportTiming("heaviest stage's play", timing, frames);
    Picture("heaviest-stage-cleared");
}

TEST_F(GameOnScreen, CongratulationAfterTheLastStageTimed) {
    ContinueFrom(Stage::kLevelCount - 1);
    ASSERT_FALSE(HasFatalFailure());
    FrameTiming timing;
    ASSERT_GT(Play(Stage::kLevelCount - 1, timing), 0) << "not cleared";
    ASSERT_GE(RunUntil([this] { return game->phase == GamePhase::CONGRATULATION; }, 300), 0);
    ASSERT_GE(RunUntil([] { return Shown<Congratulation>() != nullptr; }, 300), 0);
    CurrentFrameTiming() = {};
    RunFrames(300); // three bursts of paper
    ReportTiming("congratulation with paper showers", CurrentFrameTiming(), 300);
    const Image before = Picture("congratulation");
    RunFrames(20);
    const Image after = Picture("congratulation-later");
    EXPECT_GT(Changed(before, after, 0, 0, 100, 100), 500) << "the paper falls";
    EXPECT_EQ(game->saveData.allCleared, 1);
}

// The last clear's picture in English, its words drawn from the English catalogue.
TEST_F(GameOnScreen, CongratulationInEnglish) {
    ASSERT_TRUE(ShowLanguage("en"));
    picturePrefix = "lang-en-";
    ContinueFrom(Stage::kLevelCount - 1);
    ASSERT_FALSE(HasFatalFailure());
    FrameTiming timing;
    ASSERT_GT(Play(Stage::kLevelCount - 1, timing), 0) << "not cleared";
    ASSERT_GE(RunUntil([] { return Shown<Congratulation>() != nullptr; }, 600), 0);
    RunFrames(120);
    Picture("congratulation");
    const FontGui* back = Shown<Congratulation>()->GetGui<FontGui>("text");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Utf8FromSjis(back->text), "Return to Title");
    EXPECT_EQ(LocalisedPicture("resources/sprites/congratulation.png"),
              "resources/sprites/en/congratulation.png");
}

// Each shipped stage at three moments of its route, drawn twice without a tick between: with the
// actors nearest first, as the game draws them, and in the level's own order. Where two actors'
// faces tie in depth the order decides the pixel. Along the edges where boxes meet (a wall on the
// floor, two floor pieces side by side) single pixels and short runs one pixel thick tie (up to 32
// of 518,400 seen), which no eye finds; a face that ties with another face (the tops of crossing
// walls) differs as a patch.
struct OrderDifference {
    int pixels = 0;
    int patches = 0; // 2 × 2 squares that differ throughout
};

OrderDifference Differences(const Image& a, const Image& b) {
    const auto differs = [&](uint32_t x, uint32_t y) { return a.At(x, y) != b.At(x, y); };
    OrderDifference difference;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            if (differs(x, y)) {
                ++difference.pixels;
                difference.patches += x + 1 < kWidth && y + 1 < kHeight && differs(x + 1, y) &&
                                      differs(x, y + 1) && differs(x + 1, y + 1);
            }
        }
    }
    return difference;
}

class DrawOrderOnScreen : public GameOnScreen, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(DrawOrderOnScreen, NearestFirstDrawsWhatTheLevelsOrderDraws) {
    const uint32_t level = GetParam();
    if (level == 0) {
        ReachPlay(); // the first stage has nothing to continue from
    } else {
        ContinueFrom(level);
    }
    ASSERT_FALSE(HasFatalFailure());
    Stage& stage = *Stage::Instance;
    RoutePilot pilot(host, window, routes[level]);
    int reordered = 0;
    for (int moment = 1; moment <= 3; ++moment) {
        for (int i = 0; i < 150 && game->phase == GamePhase::PLAYING; ++i) {
            pilot.Steer(stage, *Pibo::Instance);
            RunFrames(1);
        }
        host.frameStep = 0; // no tick: both pictures show one state of the world
        RunFrames(2);
        const std::string name = "order-" + std::to_string(level + 1) + "-" + std::to_string(moment);
        stage.drawNearestFirst = true;
        const Image nearestFirst = Picture(name);
        const std::vector<HLSLObject*> nearestOrder = stage.backActors;
        stage.drawNearestFirst = false;
        const Image asPlaced = Picture(name + "-as-placed");
        reordered += stage.backActors != nearestOrder;
        host.frameStep = 16'666'667;
        const OrderDifference tied = Differences(nearestFirst, asPlaced);
        std::printf("[ Order ] %s: %d pixels differ, %d 2 x 2 patches\n", name.c_str(), tied.pixels,
                    tied.patches);
        EXPECT_EQ(tied.patches, 0) << name;
        EXPECT_LE(tied.pixels, 100) << name;
    }
    stage.drawNearestFirst = true;
    EXPECT_GT(reordered, 0) << "the two orders were the same at every moment";
}

INSTANTIATE_TEST_SUITE_P(EveryStage, DrawOrderOnScreen, ::testing::Range(0u, Stage::kLevelCount));

} // namespace
