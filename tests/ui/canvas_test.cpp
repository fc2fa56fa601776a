/*
 * Checks how a canvas tree passes operations down to its widgets and child canvases, how it finds
 * them by name, and how a screen kept as a single instance is retired and rebuilt. The tests build
 * small trees of panels, step the game with RunFrames and read the widgets' state back. Retired
 * screens stay in the object registry for a while, so the rebuild test counts live objects there.
 * A new object's first frame only begins play, so its update counts lag the frames run by one.
 */
#include "support/UiTest.h"

#include "ui/Canvas.h"
#include "ui/FontGui.h"
#include "ui/PanelGui.h"
#include "ui/SingleScreen.h"
#include "ui/SpriteGui.h"

#include "platform/GlyphRasterizer.h"
#include "platform/ShiftJis.h"

#include <typeinfo>

namespace {

// A screen that counts its updates.
class CountingScreen : public SingleScreen<CountingScreen> {
public:
    // The panel gives each instance one widget of its own, so counting live panels also shows
    // whether a screen's widgets were freed with it.
    CountingScreen() { AddGui(new PanelGui(10, 10, 10, 10, {1, 1, 1, 1}, 0, 0), "panel"); }
    void Update() override { ++updates; }
    int updates = 0;
    using SingleScreen::Existing;
};

class CanvasTest : public UiTest {
protected:
    // Positions are percentages of the 1920 by 1080 layout, so the default 10, 10 lands at 192,
    // 108 in pixels.
    PanelGui* Panel(float x = 10, float y = 10) { return new PanelGui(x, y, 10, 10, {1, 1, 1, 1}, 0, 0); }
};

TEST_F(CanvasTest, OperationsReachEveryDescendant) {
    auto* root = new Canvas();
    auto* child = new Canvas();
    auto* grandchild = new Canvas();
    // One widget sits on each of the three levels, so an operation that stops early leaves the
    // deeper ones unchanged and fails the loop.
    PanelGui* widgets[3] = {Panel(), Panel(), Panel()};
    root->AddGui(widgets[0], "a");
    child->AddGui(widgets[1], "b");
    grandchild->AddGui(widgets[2], "c");
    root->AddCanvas(child, "child");
    child->AddCanvas(grandchild, "grandchild");
    EXPECT_EQ(root->objectType, ObjectType::Canvas);

    root->Hide();
    for (PanelGui* w : widgets) {
        EXPECT_FALSE(w->visible);
    }
    root->Show();
    for (PanelGui* w : widgets) {
        EXPECT_TRUE(w->visible);
    }
    root->Move(-60, 5);
    for (PanelGui* w : widgets) {
        EXPECT_FLOAT_EQ(w->posX, 192.0f - 60.0f);
        EXPECT_FLOAT_EQ(w->posY, 108.0f + 5.0f);
    }
    // Ten percent is 192 across and 108 down, added to where Move left the widgets: 132 + 192 =
    // 324 and 113 - 108 = 5.
    root->MovePercent(10, -10);
    for (PanelGui* w : widgets) {
        EXPECT_FLOAT_EQ(w->posX, 132.0f + 192.0f);
        EXPECT_FLOAT_EQ(w->posY, 113.0f - 108.0f);
    }
    root->SetFrontLayer();
    for (PanelGui* w : widgets) {
        EXPECT_EQ(w->layer, 0);
    }
    // Hiding a child leaves the parent's own widgets alone.
    child->Hide();
    EXPECT_TRUE(widgets[0]->visible);
    EXPECT_FALSE(widgets[2]->visible);
}

// A lookup takes the earliest added entry that fits both the exact name and the requested class,
// and gives null when none does. Asking for FontGui therefore skips the sprite of the same name,
// while asking for the base class Gui returns it.
TEST_F(CanvasTest, LookupsTakeTheFirstMatchOfNameAndClass) {
    auto* canvas = new Canvas();
    auto* sprite = new SpriteGui("resources/sprites/none.png", 50, 50, 8, 8);
    auto* firstText = new FontGui(Sjis("一"), 50, 50, 42, 1, false, kHeavyFaceName);
    auto* secondText = new FontGui(Sjis("二"), 50, 50, 42, 1, false, kHeavyFaceName);
    canvas->AddGui(sprite, "text");
    canvas->AddGui(firstText, "text");
    canvas->AddGui(secondText, "text");
    canvas->AddGui(Panel(), "tex");
    EXPECT_EQ(canvas->GetGui<FontGui>("text"), firstText);
    EXPECT_EQ(canvas->GetGui<Gui>("text"), sprite);
    EXPECT_EQ(canvas->GetGui<PanelGui>("text"), nullptr);
    EXPECT_EQ(canvas->GetGui<Gui>("tex")->objectType, ObjectType::Gui);
    // Names are compared whole: a trailing space, or a different case as in "Timer" below, finds
    // nothing.
    EXPECT_EQ(canvas->GetGui<Gui>("tex "), nullptr);

    auto* first = new Canvas();
    canvas->AddCanvas(first, "timer");
    canvas->AddCanvas(new Canvas(), "timer");
    EXPECT_EQ(canvas->GetCanvas("timer"), first);
    EXPECT_EQ(canvas->GetCanvas("Timer"), nullptr);
}

TEST_F(CanvasTest, RetiringClosesEverythingOnceAndStopsTheUpdates) {
    auto* screen = new CountingScreen();
    auto* child = new CountingScreen();
    screen->AddCanvas(child, "child");
    RunFrames(3);
    // Three frames less the one that begins play.
    EXPECT_EQ(screen->updates, 2);
    screen->Retire();
    EXPECT_TRUE(screen->retired);
    EXPECT_TRUE(child->retired);
    // A closed widget can still be found by name after the retire.
    auto* panel = screen->GetGui<PanelGui>("panel");
    EXPECT_TRUE(panel->closed);
    EXPECT_FALSE(panel->visible);
    // A second retire changes nothing, and showing never brings closed widgets back to the screen.
    screen->Show();
    screen->Retire();
    EXPECT_TRUE(panel->closed);
    EXPECT_FALSE(panel->IsDrawable());
    // TITLE is not a pause phase, so a pause cannot be the reason the counters stand still.
    game->phase = GamePhase::TITLE;
    RunFrames(3);
    EXPECT_EQ(screen->updates, 2);
    EXPECT_EQ(child->updates, 2);
}

TEST_F(CanvasTest, NoUpdatesWhileThePauseMenuOrItsSettingsAreOpen) {
    auto* screen = new CountingScreen();
    // Uses up the frame that begins play, so that each later frame can count as an update.
    RunFrames(1);
    const GamePhase phases[] = {GamePhase::PLAYING, GamePhase::PAUSED, GamePhase::PAUSE_SETTINGS,
                                GamePhase::STAGE_CLEARED};
    // Running totals after two frames in each phase: PLAYING adds two, both pause phases add none,
    // and STAGE_CLEARED adds two more.
    const int expected[] = {2, 2, 2, 4};
    for (size_t i = 0; i < 4; ++i) {
        game->phase = phases[i];
        RunFrames(2);
        EXPECT_EQ(screen->updates, expected[i]) << static_cast<int>(phases[i]);
    }
}

// Screens are rebuilt on every stage entry and every return to the title: a long session must not
// keep every one it replaced. (Freed addresses come back for the new screens, so count kinds.)
TEST_F(CanvasTest, ARebuildFreesTheScreenReplacedBeforeWithItsWidgets) {
    const auto count = [](auto isKind) {
        int found = 0;
        // The predicate's bool adds 0 or 1 for each object in the registry.
        ForEachObject([&](GameObject* object) { found += isKind(object); });
        return found;
    };
    const auto screens = [](GameObject* object) { return dynamic_cast<CountingScreen*>(object) != nullptr; };
    // The exact type is compared because a CountingScreen is a Canvas too, and a dynamic_cast
    // would count it here.
    const auto plainCanvases = [](GameObject* object) { return typeid(*object) == typeid(Canvas); };
    const auto panels = [](GameObject* object) { return dynamic_cast<PanelGui*>(object) != nullptr; };

    // The registry may already hold the fixture's objects, so the final size is compared with this
    // baseline.
    const size_t before = GameObject::GetRegistry().size();
    CountingScreen* first = CountingScreen::Get();
    auto* child = new Canvas();
    child->AddGui(Panel(), "inner");
    first->AddCanvas(child, "child");
    auto* other = new Canvas(); // another kind, replaced the same way, stays
    other->RetireReplaced();
    EXPECT_EQ(count(panels), 2);

    // Replaces the first screen but leaves it in the registry: its panel, the inner panel and the
    // new screen's panel make three.
    CountingScreen::Get(true);
    EXPECT_EQ(count(screens), 2) << "the last replaced screen is kept while its widgets close";
    EXPECT_TRUE(first->retired);
    EXPECT_EQ(count(plainCanvases), 2);
    EXPECT_EQ(count(panels), 3);

    // Repeated rebuilds show that the leftovers stay at one replaced screen instead of growing by
    // one each time.
    for (int rebuild = 0; rebuild < 5; ++rebuild) {
        CountingScreen::New();
    }
    // The one on show and the last one replaced, with a panel each; the first's child canvas and its
    // panel are gone, the other kind's screen stays.
    EXPECT_EQ(count(screens), 2);
    EXPECT_EQ(count(panels), 2);
    EXPECT_EQ(count(plainCanvases), 1);
    // Two screens, their two panels and the other canvas make the five.
    EXPECT_EQ(GameObject::GetRegistry().size(), before + 5);
}

// Get builds a screen only if there is none or a rebuild is asked for, New replaces the current
// one every time, and Existing reports the current one without building. A pointer kept across a
// rebuild refers to a retired screen.
TEST_F(CanvasTest, AccessorsKeepOneInstance) {
    CountingScreen* first = CountingScreen::Get();
    EXPECT_EQ(CountingScreen::Get(), first);
    EXPECT_EQ(CountingScreen::Get(false), first);
    EXPECT_FALSE(first->retired);

    CountingScreen* rebuilt = CountingScreen::Get(true);
    EXPECT_NE(rebuilt, first);
    EXPECT_TRUE(first->retired);
    EXPECT_TRUE(first->GetGui<Gui>("panel")->closed);
    EXPECT_TRUE(rebuilt->GetGui<Gui>("panel")->visible);

    CountingScreen* fresh = CountingScreen::New();
    EXPECT_NE(fresh, rebuilt);
    EXPECT_TRUE(rebuilt->retired);
    EXPECT_EQ(CountingScreen::Existing(), fresh);

    // Deleting the instance forgets it; the next use builds a new one.
    GameObject::Destroy(fresh);
    EXPECT_EQ(CountingScreen::Existing(), nullptr);
    EXPECT_NE(CountingScreen::Get(), nullptr);
}

} // namespace
