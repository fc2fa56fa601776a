/*
 * Drives the HUD through frames and checks where its parts are, how large they are and what they
 * show. Parts are looked up by name in their canvas or board, and movement is counted in updates:
 * one frame for begin play, in which nothing moves yet, then a fixed step per frame. Frame counts
 * such as 1 + 16 therefore determine the expected positions. The state comes from outside the
 * widgets, through the game's phase, save data and timer, the camera's mode or a named event, and
 * the widgets pick it up when they update.
 */
#include "support/UiTest.h"

#include "engine/Timer.h"
#include "game/NamedEvent.h"
#include "render/Camera.h"
#include "stage/Stage.h"
#include "ui/Canvas_InfoBoard.h"
#include "ui/Canvas_Timer.h"
#include "ui/FontGui.h"
#include "ui/GUI_Coin.h"
#include "ui/GuideText.h"
#include "ui/HorizonMeter.h"
#include "ui/LevelBoard.h"

#include "platform/ShiftJis.h"

namespace {

// Percentages keep the expected positions free of the viewport's size. PercentY reads the anchor
// alone, without the offset a widget is drawn at.
class HudTest : public UiTest {
protected:
    // The widget's anchor in percent of the viewport height.
    float PercentY(const Gui* gui) const { return gui->posY * 100.0f / float(window.height); }
};

TEST_F(HudTest, GuidePictureDropsRestsAndRises) {
    GuideText* guide = GuideText::New();
    Gui* picture = guide->GetGui<Gui>("ボールをゴールに導け");
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(PercentY(picture), -20.0f, 1e-3);
    EXPECT_FLOAT_EQ(picture->scale, picture->baseScale * 0.5f);
    RunFrames(1); // begin play
    // One percent per update: the 31 updates numbered 0 to 30 take the picture from -20 to 11.
    RunFrames(31);
    EXPECT_NEAR(PercentY(picture), 11.0f, 1e-3);
    RunFrames(119); // updates 31 to 149
    EXPECT_NEAR(PercentY(picture), 11.0f, 1e-3);
    RunFrames(1); // update 150 still rests
    EXPECT_NEAR(PercentY(picture), 11.0f, 1e-3);
    RunFrames(1); // update 151 rises
    EXPECT_NEAR(PercentY(picture), 10.0f, 1e-3);
}

struct ClockCase {
    float secondsLeft;
    const char* shown;
    Vector4 color;
};

TEST_F(HudTest, ClockShowsWholeSecondsLeftInTheirColourAndTurnsTheHand) {
    Canvas_InfoBoard* board = Canvas_InfoBoard::Get();
    // ShowTime belongs to the clock's own type, while GetCanvas is used as giving a plain Canvas.
    // The cast yields null if the canvas is of another type.
    auto* clock = dynamic_cast<Canvas_Timer*>(board->GetCanvas("timer"));
    ASSERT_NE(clock, nullptr);
    FontGui* text = clock->GetGui<FontGui>("text");
    Gui* hand = clock->GetGui<Gui>("arrow");
    EXPECT_EQ(text->text, "60");

    const Vector4 red{1, 0, 0, 1}, orange{1, 0.5f, 0, 1}, white{1, 1, 1, 1};
    // The text rounds up, so 5.2 reads 6 and 0 appears when no time is left. Colours change at the
    // limits themselves: orange from 10 down, red from 5 down. The hand turns 6 degrees per
    // second, a full turn in 60, so 5.2 gives 31.2 degrees.
    const ClockCase cases[] = {
        {5.2f, "6", orange},   {5.0f, "5", red}, {10.5f, "11", white},
        {10.0f, "10", orange}, {0.3f, "1", red}, {60.0f, "60", white},
    };
    for (const ClockCase& c : cases) {
        clock->ShowTime(c.secondsLeft);
        EXPECT_EQ(text->text, c.shown) << c.secondsLeft;
        EXPECT_EQ(text->color, c.color) << c.secondsLeft;
        EXPECT_FLOAT_EQ(hand->rotation, c.secondsLeft * 6.0f) << c.secondsLeft;
    }
    clock->ShowTime(60.0f);
    // The angle is not wrapped: 60 seconds give 360 and no time gives 0, though the hand points
    // the same way.
    EXPECT_FLOAT_EQ(hand->rotation, 360.0f); // upright
    clock->ShowTime(0.0f);
    EXPECT_FLOAT_EQ(hand->rotation, 0.0f);
    EXPECT_EQ(text->text, "0");
}

TEST_F(HudTest, InfoBoardSlidesInUntilTheClockReachesItsPlaceWithTheCoinHidden) {
    Canvas_InfoBoard* board = Canvas_InfoBoard::Get();
    Canvas* clock = board->GetCanvas("timer");
    FontGui* text = clock->GetGui<FontGui>("text");
    Gui* background = clock->GetGui<Gui>("background");
    EXPECT_NEAR(PercentY(text), -8.0f, 1e-3);
    EXPECT_FALSE(board->GetGui<Gui>("coin")->visible);
    EXPECT_FALSE(board->GetGui<Gui>("coins")->visible);
    EXPECT_EQ(board->GetGui<Gui>("coin")->layer, 3);

    RunFrames(1); // begin play
    // From -8 at one percent per update, 15 updates give 7 and the sixteenth gives 8. The ten
    // after that must change nothing.
    RunFrames(15);
    EXPECT_NEAR(PercentY(text), 7.0f, 1e-3);
    RunFrames(1);
    EXPECT_NEAR(PercentY(text), 8.0f, 1e-3);
    EXPECT_NEAR(PercentY(background), 8.0f, 1e-3);
    RunFrames(10);
    EXPECT_NEAR(PercentY(text), 8.0f, 1e-3) << "the board keeps sliding";
    EXPECT_NEAR(PercentY(board->GetGui<Gui>("coin")), 8.0f, 1e-3);
}

TEST_F(HudTest, CoinPopsUpAtOneAndAHalfTimesItsSizeAndSettlesInTenUpdates) {
    Canvas_InfoBoard* board = Canvas_InfoBoard::Get();
    Gui* coin = board->GetGui<Gui>("coin");
    RunFrames(1 + 16); // slid in
    // Writing 0 starts the pop; 1 is the state at rest.
    board->coinPop = 0.0f;
    RunFrames(1);
    // The first update still shows the very start of the pop. The 0.5 is added to the scale, not
    // multiplied, and the anchor is lifted by 2 percent of the height.
    EXPECT_FLOAT_EQ(coin->scale, coin->baseScale + 0.5f);
    EXPECT_NEAR(coin->posY, coin->basePosY - 0.02f * window.height, 1e-3);
    RunFrames(10);
    // coinPop has to stop at 1, or the coin would shrink below its normal size.
    EXPECT_FLOAT_EQ(board->coinPop, 1.0f);
    EXPECT_NEAR(coin->scale, coin->baseScale, 1e-6);
    EXPECT_NEAR(coin->posY, coin->basePosY, 1e-3);
}

TEST_F(HudTest, LevelBoardGrowsOpenAndShrinksClosedByATenthPerUpdate) {
    LevelBoard* board = LevelBoard::Get();
    Gui* sprite = board->GetGui<Gui>("sprite");
    Gui* number = board->GetGui<Gui>("text");
    EXPECT_EQ(sprite->scale, 0.0f);
    EXPECT_FLOAT_EQ(board->fullScale, 1.0f); // 1920 wide
    board->closing = false;
    RunFrames(1); // begin play
    RunFrames(4);
    EXPECT_NEAR(sprite->scale, 0.4f, 1e-6);
    EXPECT_TRUE(number->visible);
    // Ten more steps would add up to 1.4, so the growth has to stop at fullScale.
    RunFrames(10);
    EXPECT_FLOAT_EQ(sprite->scale, board->fullScale);
    board->closing = true;
    RunFrames(1);
    EXPECT_NEAR(sprite->scale, 0.9f, 1e-6);
    // The number disappears at once, while the sprite is still shrinking.
    EXPECT_FALSE(number->visible);
    RunFrames(12);
    EXPECT_EQ(sprite->scale, 0.0f);
}

class HorizonMeterTest : public HudTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since window, game and host have to be ready before the
        // camera, the meter and the first frame.
        HudTest::SetUp();
        camera = new Camera();
        // Lets the camera react to the T key, which one test uses to change the mode.
        camera->inputEnabled = true;
        camera->mode = 1;
        meter = HorizonMeter::Get();
        RunFrames(1); // begin play
    }
    Gui* Part(const char* name) const { return meter->GetGui<Gui>(name); }
    // The meter's lower-left home: a tenth of the width in, 0.12 of the width up from the bottom.
    float HomeX() const { return 0.1f * window.width; }
    // Both distances are taken from the width, so the meter keeps its shape of margin at any
    // aspect ratio. At 1920 by 1080 the home is (192, 849.6).
    float HomeY() const { return window.height - 0.12f * window.width; }

    Camera* camera = nullptr;
    HorizonMeter* meter = nullptr;
    // The two names ending in "back" are backgrounds, which disappear while the ball is followed;
    // the other four stay. "e1" is the dot that moves with the tilt.
    const char* const parts[6] = {"back", "e0", "e1", "e2", "assist-mode-text-back", "assist-mode-text"};
};

TEST_F(HorizonMeterTest, AssistLevelZeroNeverShowsTheMeter) {
    game->saveData.assistLevel = 0;
    const GamePhase phases[] = {GamePhase::TITLE, GamePhase::STAGE_INTRO, GamePhase::PLAYING,
                                GamePhase::STAGE_CLEARED};
    for (GamePhase phase : phases) {
        for (int32_t mode : {0, 1, 2}) {
            game->phase = phase;
            camera->mode = mode;
            // Show is an explicit request, and level 0 has to win over it in all twelve pairs of
            // phase and mode.
            meter->Show();
            RunFrames(1);
            for (const char* name : parts) {
                EXPECT_FALSE(Part(name)->visible) << name << " phase " << int(phase) << " mode " << mode;
            }
        }
    }
}

TEST_F(HorizonMeterTest, FollowingTheBallMovesTheRingToTheCentreAndHidesTheDisc) {
    game->saveData.assistLevel = 1;
    game->phase = GamePhase::PLAYING;
    RunFrames(1);
    for (const char* name : parts) {
        EXPECT_TRUE(Part(name)->visible) << name;
        EXPECT_FLOAT_EQ(Part(name)->posX, HomeX()) << name;
        EXPECT_FLOAT_EQ(Part(name)->posY, HomeY()) << name;
    }
    // The label is drawn 180 design pixels below its anchor.
    EXPECT_FLOAT_EQ(Part("assist-mode-text")->offsetY, 180.0f);
    EXPECT_EQ(meter->GetGui<FontGui>("assist-mode-text")->text, Sjis("アシストモード: 1"));

    host.Press('T');
    // Press and release each get a frame. The ASSERT that follows makes sure the key really
    // changed the mode before the new layout is checked.
    RunFrames(1);
    host.Release('T');
    RunFrames(1);
    ASSERT_EQ(camera->mode, 2);
    for (const char* name : {"back", "e0", "e1", "e2"}) {
        EXPECT_FLOAT_EQ(Part(name)->posX, 0.5f * window.width) << name;
        EXPECT_FLOAT_EQ(Part(name)->posY, 0.5f * window.height) << name;
    }
    // The label does not move to the centre with the ring. At 1920 by 1080 its anchor is (115.2,
    // 864).
    EXPECT_FLOAT_EQ(Part("assist-mode-text")->posX, 0.06f * window.width);
    EXPECT_FLOAT_EQ(Part("assist-mode-text")->posY, 0.8f * window.height);
    EXPECT_FALSE(Part("back")->visible);
    EXPECT_FALSE(Part("assist-mode-text-back")->visible);
    EXPECT_TRUE(Part("e2")->visible);
    EXPECT_TRUE(Part("assist-mode-text")->visible);

    // Back to following the board: home again, disc shown.
    camera->mode = 1;
    // The mode was written directly, without the key: the meter follows the camera's current mode,
    // however it was set.
    RunFrames(1);
    EXPECT_FLOAT_EQ(Part("e2")->posX, HomeX());
    EXPECT_TRUE(Part("back")->visible);
}

TEST_F(HorizonMeterTest, ShownInTheIntroAndWhileFollowingHiddenOtherwise) {
    game->saveData.assistLevel = 2;
    struct Case {
        GamePhase phase;
        int32_t mode;
        bool shown;
    };
    // The cases run one after another on the same meter, so a hidden case after a shown one also
    // checks that the parts are taken away again.
    const Case cases[] = {{GamePhase::STAGE_INTRO, 0, true},
                          {GamePhase::PLAYING, 1, true},
                          {GamePhase::PLAYING, 4, false},
                          {GamePhase::TITLE, 0, false},
                          {GamePhase::STAGE_CLEARED, 4, false}};
    for (const Case& c : cases) {
        game->phase = c.phase;
        camera->mode = c.mode;
        RunFrames(1);
        EXPECT_EQ(Part("e2")->visible, c.shown) << int(c.phase) << " " << c.mode;
        EXPECT_EQ(Part("back")->visible, c.shown) << int(c.phase) << " " << c.mode;
    }
    EXPECT_EQ(meter->GetGui<FontGui>("assist-mode-text")->text, Sjis("アシストモード: 2"));
}

TEST_F(HorizonMeterTest, DotFollowsTheTiltAtOneAndAHalfPixelsPerDegree) {
    game->saveData.assistLevel = 1;
    game->phase = GamePhase::PLAYING;
    RunFrames(1);
    auto* stage = new Stage(*game, game->saveData);
    stage->tiltX = 0.2f;
    stage->tiltY = -0.1f;
    meter->Update();
    Gui* dot = Part("e1");
    // The tilt is in radians and 57.295776 is degrees per radian. 0.2 is 11.46 degrees and moves
    // the dot 17.19 pixels right; tiltY counts the other way, so -0.1 moves it 8.59 down.
    EXPECT_NEAR(dot->posX, HomeX() + 0.2f * 57.295776f * 1.5f, 1e-3);
    EXPECT_NEAR(dot->posY, HomeY() + 0.1f * 57.295776f * 1.5f, 1e-3);
    // The frozen pause leaves the dot where it was.
    game->phase = GamePhase::PAUSED;
    stage->tiltX = 0.0f;
    // If the tick still read the tilt, the 0 just written would put the dot back at HomeX.
    meter->EventTick(1.0f / 60.0f);
    EXPECT_NEAR(dot->posX, HomeX() + 0.2f * 57.295776f * 1.5f, 1e-3);
}

} // namespace

namespace {

TEST_F(HudTest, ClockFollowsTheGamesTimerFrameByFrame) {
    Canvas_InfoBoard* board = Canvas_InfoBoard::Get();
    Canvas* clock = board->GetCanvas("timer");
    FontGui* text = clock->GetGui<FontGui>("text");
    Gui* hand = clock->GetGui<Gui>("arrow");
    RunFrames(2);
    EXPECT_EQ(text->text, "60") << "no timer yet";
    auto* timer = new Timer();
    timer->time = timer->initialTime = 60.0f;
    game->timer = timer;
    RunFrames(2);
    EXPECT_FLOAT_EQ(hand->rotation, 360.0f);
    EXPECT_EQ(text->color, (Vector4{1, 1, 1, 1}));
    // The same reading as ShowTime(5.2f), now reached through the game's timer.
    timer->time = 5.2f;
    RunFrames(1);
    EXPECT_EQ(text->text, "6");
    EXPECT_EQ(text->color, (Vector4{1, 0.5f, 0, 1}));
    timer->time = 0.0f;
    RunFrames(1);
    EXPECT_EQ(text->text, "0");
    EXPECT_FLOAT_EQ(hand->rotation, 0.0f);
}

TEST_F(HudTest, DroppingCoinPopsTheBoardsCoinOnceInPlace) {
    // The coin reports its landing through this event, so the handler has to be in place before
    // the coin drops.
    NamedEvent::Create("pop-coin")->handlers.push_back([] { Canvas_InfoBoard::Get()->coinPop = 0.0f; });
    Canvas_InfoBoard* board = Canvas_InfoBoard::Get();
    RunFrames(1 + 16); // slid in
    auto* coin = new GUI_Coin(1);
    EXPECT_NEAR(PercentY(coin), -8.0f, 1e-3);
    // From -8, seven ticks give 6 and an eighth full step would give 8, so the last one is cut
    // short at 7.
    RunFrames(1 + 8); // begin play, then 2 % per tick up to 7 %
    EXPECT_NEAR(PercentY(coin), 7.0f, 1e-3);
    EXPECT_FALSE(coin->closed);
    EXPECT_FLOAT_EQ(board->coinPop, 1.0f);
    RunFrames(1);
    EXPECT_TRUE(coin->closed);
    // Exactly 0 means the board has not advanced the pop since the event, so its next update shows
    // the full 0.5.
    EXPECT_FLOAT_EQ(board->coinPop, 0.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(board->GetGui<Gui>("coin")->scale, board->GetGui<Gui>("coin")->baseScale + 0.5f);
}

} // namespace
