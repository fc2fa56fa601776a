/*
 * Checks how the screens' accessors hand out instances. One table names the rule each screen
 * follows, and a single loop calls its accessor twice, then its rebuild call if it has one,
 * comparing addresses and the `retired` flag. A replaced screen is marked and not destroyed at
 * once, which lets the loop still look at the old one.
 */
#include "support/UiTest.h"

#include "ui/Canvas_ControlGuide.h"
#include "ui/Canvas_InfoBoard.h"
#include "ui/Canvas_Settings.h"
#include "ui/Congratulation.h"
#include "ui/CutInAnimationCanvas.h"
#include "ui/DayNightCycleSkyBoxController.h"
#include "ui/GuideText.h"
#include "ui/HorizonMeter.h"
#include "ui/LevelBoard.h"
#include "ui/PauseMenu.h"
#include "ui/StageClearedCanvas.h"
#include "ui/TimesUpCanvas.h"

#include <functional>

namespace {

using ScreenAccessTest = UiTest;

// How a screen's accessor treats a second call.
enum class Access { Kept, Rebuilt, AlwaysNew };

// One screen, the rule its accessor follows and the calls that reach it. The rebuild checks depend
// on `rebuild` being set, not on the value of `access`.
struct ScreenCase {
    const char* name;
    Access access;
    std::function<Canvas*()> get;
    std::function<Canvas*()> rebuild; // null unless the accessor takes `recreate`
};

TEST_F(ScreenAccessTest, EachScreenKeepsRebuildsOrRenewsItsOneInstance) {
    const ScreenCase cases[] = {
        {"GuideText", Access::AlwaysNew, [] { return GuideText::New(); }, nullptr},
        {"Canvas_ControlGuide", Access::Rebuilt, [] { return Canvas_ControlGuide::Get(); },
         [] { return Canvas_ControlGuide::Get(true); }},
        {"Canvas_InfoBoard", Access::Rebuilt, [] { return Canvas_InfoBoard::Get(); },
         [] { return Canvas_InfoBoard::Get(true); }},
        {"LevelBoard", Access::Kept, [] { return LevelBoard::Get(); }, nullptr},
        {"HorizonMeter", Access::Kept, [] { return HorizonMeter::Get(); }, nullptr},
        {"PauseMenu", Access::Rebuilt, [] { return PauseMenu::Get(); }, [] { return PauseMenu::Get(true); }},
        {"Canvas_Settings", Access::Kept, [] { return Canvas_Settings::Get(); }, nullptr},
        {"StageClearedCanvas", Access::Rebuilt, [] { return StageClearedCanvas::Get(); },
         [] { return StageClearedCanvas::Get(true); }},
        {"TimesUpCanvas", Access::Kept, [] { return TimesUpCanvas::Get(); }, nullptr},
        {"Congratulation", Access::Kept, [] { return Congratulation::Get(); }, nullptr},
        {"CutInAnimationCanvas", Access::AlwaysNew, [] { return CutInAnimationCanvas::New(); }, nullptr},
        {"DayNightCycleSkyBoxController", Access::Kept, [] { return DayNightCycleSkyBoxController::Get(); },
         nullptr},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* first = c.get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectType, ObjectType::Canvas);
        // The second call is the real test: it must return the same object or, for AlwaysNew, a
        // fresh one that retires the first.
        Canvas* second = c.get();
        if (c.access == Access::AlwaysNew) {
            EXPECT_NE(second, first);
            EXPECT_TRUE(first->retired);
        } else {
            EXPECT_EQ(second, first);
            EXPECT_FALSE(first->retired);
        }
        if (c.rebuild) {
            Canvas* rebuilt = c.rebuild();
            // The old screen still exists when the new one is made, so the two can't share an
            // address by chance.
            EXPECT_NE(rebuilt, first);
            EXPECT_TRUE(first->retired);
            EXPECT_FALSE(rebuilt->retired);
            // The rebuilt screen has become the one that a plain call returns.
            EXPECT_EQ(c.get(), rebuilt);
        }
    }
}

} // namespace
