/*
 * Checks the screens that follow a stage: the clear, time-up and congratulation canvases, the
 * camera move onto the goal flag, and the cut-in animation. The first group calls the pieces
 * directly and compares them with values worked out in the tests. The cut-in group starts from a
 * canvas already built by queued steps, then advances it frame by frame and reads its update
 * counters, because bars, logo and the release of input are timed in updates. The last tests
 * replace one cut-in by another and depend on the order in which old ones are retired and freed.
 */
#include "support/UiTest.h"

#include "engine/EngineState.h"
#include "render/Camera.h"
#include "stage/Stage.h"
#include "ui/Congratulation.h"
#include "ui/CutInAnimationCanvas.h"
#include "ui/FontGui.h"
#include "ui/GoalCloseUp.h"
#include "ui/MenuTextButtons.h"
#include "ui/StageClearedCanvas.h"
#include "ui/TimesUpCanvas.h"
#include "world/GoalFlag.h"

#include "platform/ShiftJis.h"

#include <algorithm>
#include <fmt/format.h>
#include <iterator>

namespace {

using ResultsTest = UiTest;

// The result is 60 minus the time left, rounded down: 12.3 s left means 47.7 s used, which gives
// 47, and 59.2 s left gives 0.
TEST_F(ResultsTest, ClearTimeCountsTheSecondsTheClockHadShownUsed) {
    const struct {
        float left;
        int32_t used;
    } cases[] = {{59.2f, 0}, {0.4f, 59}, {12.3f, 47}, {60.0f, 0}, {30.0f, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClearTimeSeconds(c.left), c.used) << c.left;
    }
    StageClearedCanvas* cleared = StageClearedCanvas::Get(true);
    auto* text = cleared->GetGui<FontGui>("text-clear-time");
    EXPECT_EQ(text->text, Sjis("クリアタイム:"));
    cleared->SetClearTime(12.3f);
    EXPECT_EQ(text->text, Sjis("クリアタイム:47秒"));
}

TEST_F(ResultsTest, StageClearedHotspotsLieOverThePanelsButtons) {
    StageClearedCanvas* cleared = StageClearedCanvas::Get(true);
    // Compares addresses, so the widget has to refer to this very row and not to an equal copy.
    EXPECT_EQ(&cleared->GetGui<MenuRowButton>("title")->row, &Text_BackToTitleAtClear);
    EXPECT_EQ(&cleared->GetGui<MenuRowButton>("next")->row, &Text_NextGame);
    EXPECT_EQ(&cleared->GetGui<MenuRowButton>("retry")->row, &Text_Retry_InClear);
    // The panel is 824 × 568 centred; its button pictures sit at panel x 182, 412, 642, y 457.
    Gui* panel = cleared->GetGui<Gui>("sprite");
    EXPECT_FLOAT_EQ(panel->width, 824.0f);
    // The panel's top-left corner, from the centre of a 1920 × 1080 screen minus half the panel:
    // 548, 256. The title spot is then expected at 730, 713. Its row stands at 38 % and 66 %, or
    // 729.6 and 712.8, so a few pixels of tolerance are needed.
    const float left = 960.0f - 412.0f, top = 540.0f - 284.0f;
    const struct {
        const char* name;
        float panelX;
    } spots[] = {{"title", 182}, {"next", 412}, {"retry", 642}};
    for (const auto& spot : spots) {
        Gui* hotspot = cleared->GetGui<Gui>(spot.name);
        EXPECT_NEAR(hotspot->posX, left + spot.panelX, 6.0f) << spot.name;
        EXPECT_NEAR(hotspot->posY, top + 457.0f, 6.0f) << spot.name;
    }
    EXPECT_EQ(TimesUpCanvas::Get()->GetGui<FontGui>("retry")->text, Sjis("リトライ"));
    EXPECT_EQ(Congratulation::Get()->GetGui<FontGui>("text")->text, Sjis("タイトルに戻る"));
}

TEST_F(ResultsTest, GoalCloseUpLooksAtTheFlagFromOutAlongItsUpAxis) {
    // A flag scaled by 2 and turned a quarter about y; a board tilted about x.
    const Matrix flag = MatrixMultiply(MatrixMultiply(MatrixScaling(2, 2, 2), MatrixRotationY(1.5707964f)),
                                       MatrixTranslation(1, 2, 3));
    const Matrix board = MatrixRotationX(0.3f);
    const GoalCloseUpPose pose = ComputeGoalCloseUpPose(board, flag);
    // The first three rows of a world matrix are its axes, here still carrying the scale of 2.
    // Normalising removes it, so the eye's distance doesn't grow with the flag.
    const Vector3 side = Vec3Normalize(flag.Row(0)), up = Vec3Normalize(flag.Row(1)),
                  forward = Vec3Normalize(flag.Row(2));
    const Vector3 expectedEye = Vector3{1, 2, 3} + 10.0f * (up - side - forward);
    EXPECT_NEAR(pose.eye.x, expectedEye.x, 1e-4);
    // The flag turns about y only, so its up axis is (0, 1, 0) and the other two are level: 2 + 10
    // = 12.
    EXPECT_NEAR(pose.eye.y, 12.0f, 1e-4);
    EXPECT_NEAR(pose.eye.z, expectedEye.z, 1e-4);
    // Three perpendicular steps of 10 make 10 × √3, about 17.32.
    EXPECT_NEAR(Length(pose.eye - Vector3{1, 2, 3}), 10.0f * std::sqrt(3.0f), 1e-3);
    EXPECT_EQ(pose.target, (Vector3{1, 2, 3}));
    // The camera's up comes from the tilted board, not from the flag; a tilt of 0.3 leaves cos
    // 0.3, about 0.955, in y.
    EXPECT_NEAR(pose.up.y, std::cos(0.3f), 1e-5);
    EXPECT_NEAR(Length(pose.up), 1.0f, 1e-5);

    // StartGoalCloseUp takes no arguments and works on the camera, stage and flag that exist, so
    // all three are set up before the call.
    auto* camera = new Camera();
    auto* stage = new Stage(*game, game->saveData);
    stage->world = board;
    GoalFlag::Instance->world = flag;
    StartGoalCloseUp();
    EXPECT_EQ(camera->mode, 4);
    EXPECT_TRUE(camera->moveActive);
    EXPECT_TRUE(camera->moveEndsGoalView);
    EXPECT_FLOAT_EQ(camera->moveSpeed, 0.05f);
    EXPECT_NEAR(camera->eyeEnd.y, 12.0f, 1e-4);
    // A close-up still pending is not restarted.
    GoalFlag::Instance->world = MatrixTranslation(50, 0, 0);
    StartGoalCloseUp();
    // A restart would have moved the target to (50, 0, 0).
    EXPECT_EQ(camera->targetEnd, (Vector3{1, 2, 3}));
}

// Each test starts from a cut-in whose build is over and whose update 0 has run, so `updates`
// stands at 1 and not at 0.
class CutInTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RunFrames(1); // the game is running when the player clicks "next stage"
        cut = CutInAnimationCanvas::New();
        // One build step per frame; the first frame begins play.
        for (int frame = 0; frame < 10 && !cut->ready; ++frame) {
            RunFrames(1);
            ++buildFrames;
        }
    }
    // Position in percent of the window width: 50 is the middle, and 180 is where the bars wait
    // beyond the right edge.
    float PercentX(const std::string& name) const {
        return cut->GetGui<Gui>(name)->posX * 100.0f / float(window.width);
    }
    Gui* Widget(const std::string& name) const { return cut->GetGui<Gui>(name); }

    CutInAnimationCanvas* cut = nullptr;
    int buildFrames = 0;
};

TEST_F(CutInTest, BuiltInFiveQueuedStepsWithInputHeld) {
    EXPECT_TRUE(cut->ready);
    EXPECT_EQ(buildFrames, 5);
    // Input stays held from the build until the logo has left.
    EXPECT_FALSE(Engine().inputAllowed);
    EXPECT_EQ(cut->guis.size(), 14u);
    const Vector4 blue{82 / 255.0f, 96 / 255.0f, 161 / 255.0f, 1};
    EXPECT_EQ(Widget("sprite0")->color, blue);
    EXPECT_EQ(Widget("sprite4")->color, (Vector4{239 / 255.0f, 50 / 255.0f, 25 / 255.0f, 1}));
    EXPECT_FLOAT_EQ(Widget("logo2")->color.w, 0.8f);
    EXPECT_FLOAT_EQ(Widget("pibo-logo")->color.w, 0.0f);
    EXPECT_NEAR(Widget("pibo-logo")->scale, 572.0f / 1080.0f, 1e-6);
    EXPECT_NEAR(Widget("logo1")->posY, 0.7f * window.height, 1e-3) << "the bottom strip rides on bar 1";
    for (const Canvas::GuiEntry& entry : cut->guis) {
        EXPECT_EQ(entry.gui->layer, 1) << entry.name;
    }
    EXPECT_EQ(cut->updates, 1u) << "the last build frame already updates once";
}

TEST_F(CutInTest, BarsSlideInEachFromItsOwnUpdateAndTheLogoWaitsForTheLast) {
    // Update at which each bar starts and how many it takes to reach the middle.
    const int starts[5] = {0, 9, 16, 21, 24};
    // Bar 0 makes 32 steps of 4 % for 128 %, and its 33rd covers the last 2 %. Bar 4 starts at
    // update 24 and needs 17, so it arrives in update 40.
    const int takes[5] = {33, 26, 22, 19, 17}; // 130 % at 4 + i % per update, the last step clamped
    // -1 stands for not yet; the search further down relies on it to tell whether a bar is still
    // on its way.
    int arrived[5] = {-1, -1, -1, -1, -1};
    int firstMove[5] = {-1, -1, -1, -1, -1};
    int logoShownAt = -1;
    // Slide positions as they were before update 0 (which ran in the last build frame).
    float before[5];
    for (int i = 0; i < 5; ++i) {
        // Set by hand and not read from the widgets: bar 0 has already moved by now, and reading
        // it would hide that its first move was in update 0.
        before[i] = 180.0f;
    }
    // Each pass looks at the state first and runs a frame at its end, so pass n sees the result of
    // update n. Sixty passes reach well beyond update 41.
    for (int frame = 0; frame < 60; ++frame) {
        const int update = static_cast<int>(cut->updates) - 1; // the update the last frame ran
        for (int i = 0; i < 5; ++i) {
            const float now = PercentX(fmt::format("sprite{}", i));
            if (now != before[i] && firstMove[i] < 0) {
                firstMove[i] = update;
            }
            // The exact comparison works because the last step is clamped to the middle; a bar
            // that overshot would not equal 50.
            if (now == 50.0f && arrived[i] < 0) {
                // Counts both ends: bar 0 first moves in update 0 and arrives in update 32, which
                // makes 33.
                arrived[i] = update + 1 - firstMove[i];
            }
            before[i] = now;
            // The bar's circle and logo strip ride with it.
            EXPECT_EQ(Widget(fmt::format("circle{}", i))->posX, Widget(fmt::format("sprite{}", i))->posX);
        }
        const bool anyMoving = std::find(std::begin(arrived), std::end(arrived), -1) != std::end(arrived);
        if (anyMoving) {
            EXPECT_EQ(Widget("pibo-logo")->color.w, 0.0f) << "update " << update;
        } else if (logoShownAt < 0 && Widget("pibo-logo")->color.w > 0.0f) {
            logoShownAt = update;
        }
        RunFrames(1);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(firstMove[i], starts[i]) << "bar " << i;
        EXPECT_EQ(arrived[i], takes[i]) << "bar " << i;
    }
    // One update after bar 4, the last, has arrived.
    EXPECT_EQ(logoShownAt, 41);
    EXPECT_FLOAT_EQ(Widget("pibo-logo")->color.w, 0.8f);
    EXPECT_FLOAT_EQ(Widget("logo3")->color.w, 0.0f);
    EXPECT_FLOAT_EQ(PercentX("logo3"), 50.0f);
}

TEST_F(CutInTest, LogoPulsesSettlesSlidesOutAndThenGivesInputBack) {
    while (cut->logoUpdates == 0) {
        RunFrames(1);
    }
    Gui* logo = Widget("pibo-logo");
    // The resting scale is taken from the canvas because the logo's own scale changes during the
    // pulse.
    const float rest = cut->logoTargetScale;
    RunFrames(10); // ten pulse steps of 0.01
    EXPECT_NEAR(logo->scale, rest + 0.1f, 1e-5);
    EXPECT_NE(logo->rotation, 0.0f);
    RunFrames(40); // into the settle
    EXPECT_NEAR(logo->scale, rest, 1e-5);
    EXPECT_EQ(logo->rotation, 0.0f);
    // Stops at logo update 132, with the slide under way; the next update is expected to move the
    // logo 4 % of the window width to the left.
    while (cut->logoUpdates <= 131) {
        RunFrames(1);
    }
    EXPECT_FALSE(cut->logoActive);
    const float x = logo->posX;
    RunFrames(1);
    EXPECT_NEAR(logo->posX, x - 0.04f * window.width, 1e-3);
    while (cut->logoUpdates < 201) {
        RunFrames(1);
    }
    EXPECT_FALSE(Engine().inputAllowed) << "201 logo updates";
    RunFrames(1);
    EXPECT_TRUE(Engine().inputAllowed);
}

TEST_F(CutInTest, FrozenWhileThePauseMenuOrItsSettingsAreOpen) {
    // With update 0 this makes 21 updates. Bar 0 needs 33, so it is at 180 − 84 = 96 % and still
    // moving; a bar at rest could not show the freeze.
    RunFrames(20);
    const uint64_t updates = cut->updates;
    const float x = PercentX("sprite0");
    for (GamePhase phase : {GamePhase::PAUSED, GamePhase::PAUSE_SETTINGS}) {
        game->phase = phase;
        RunFrames(30);
        EXPECT_EQ(cut->updates, updates);
        EXPECT_EQ(PercentX("sprite0"), x);
    }
    // The animation goes on from where it stopped: the frozen frames are not made up for, and the
    // first frame afterwards counts as one update.
    game->phase = GamePhase::STAGE_CLEARED;
    RunFrames(1);
    EXPECT_EQ(cut->updates, updates + 1);
    EXPECT_LT(PercentX("sprite0"), x);
}

TEST_F(CutInTest, ANewCutInRetiresTheOldOneAndAPendingOneBuildsNothing) {
    CutInAnimationCanvas* second = CutInAnimationCanvas::New();
    // Retiring takes effect inside New, with no frame in between, and closes the old widgets too.
    EXPECT_TRUE(cut->retired);
    EXPECT_TRUE(Widget("sprite0")->closed);
    CutInAnimationCanvas* third = CutInAnimationCanvas::New(); // replaces the second before it was built
    // Enough for the five steps queued by the second, which must build nothing, and the five of
    // the third.
    RunFrames(12);
    EXPECT_TRUE(second->guis.empty());
    EXPECT_TRUE(third->ready);
}

TEST_F(CutInTest, TheBuildStepsOfAFreedCutInDoNothing) {
    CutInAnimationCanvas::New();                                // retires the first
    CutInAnimationCanvas* third = CutInAnimationCanvas::New();  // frees the first
    CutInAnimationCanvas* fourth = CutInAnimationCanvas::New(); // frees the second before it was built
    int cutIns = 0;
    // Counts the cut-ins still alive among all objects. Each New frees the canvas that the New
    // before it had retired, so the third, now retired, and the fourth remain.
    ForEachObject(
        [&cutIns](GameObject* object) { cutIns += dynamic_cast<CutInAnimationCanvas*>(object) != nullptr; });
    EXPECT_EQ(cutIns, 2);
    // The second's queued steps come first; under the sanitizer a touch of it fails here.
    RunFrames(20);
    // `third` is retired but not yet freed, so it can still be read; one more New would end that.
    EXPECT_TRUE(third->guis.empty()) << "replaced before it was built";
    EXPECT_TRUE(fourth->ready);
}

} // namespace
