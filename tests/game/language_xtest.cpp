// The real program under Xvfb started in an English and in a Japanese locale: the title, the stage
// list, the settings, play and the pause menu in the language the environment names, and in English
// the clear panel and the time-up too, every text and picture found. The pictures go to
// build/<preset>/screens/lang-<language>-*.png.
#include "support/RealGameDriver.h"

namespace {

using namespace realgame;

// The settings' language row at 25.8 %, its buttons at 40 % and 65 % of 1920.
const Region kJapaneseButton = Around(768, 279, 8, 8);
const Region kEnglishButton = Around(1248, 279, 8, 8);
// The stage list's first entry at 12 %, 35 %.
const Region kFirstStageEntry = Around(230, 378, 90, 18);
const Region kCentre = {600, 400, 1320, 700};
// The time-up picture's red band across the upper half.
const Region kTimeUpBand = {0, 220, 1920, 400};

bool TimeUpShown(const Image& shot) {
    return PixelsWhere(shot, kTimeUpBand, [](int r, int g, int b) { return r > 170 && g < 80 && b < 60; }) >
           100000;
}

struct Locale {
    const char* language;
    const char* lang;
};

class LanguageXTest : public RealGameTest, public ::testing::WithParamInterface<Locale> {
protected:
    void SetUp() override {
        // LANGUAGE would win over LANG; empty, it counts as unset.
        extraEnvironment = {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", fmt::format("LANG={}", GetParam().lang)};
        RealGameTest::SetUp();
    }
    void ExpectEveryTextAndPictureFound() {
        EXPECT_EQ(game->ErrorOutput().find("[ Translation ]"), std::string::npos) << game->ErrorOutput();
        EXPECT_EQ(game->ErrorOutput().find("[ SpriteGui ]"), std::string::npos) << game->ErrorOutput();
    }
    std::string Name(const std::string& screen) const {
        return fmt::format("lang-{}-{}", GetParam().language, screen);
    }
};

TEST_P(LanguageXTest, EveryScreenSpeaksTheLanguageTheEnvironmentNames) {
    const bool english = std::string(GetParam().language) == "en";
    const Image title = ShotWhen(Name("title"), [](const Image& s) { return IdleText(s, kQuitEntry) > 100; });
    ASSERT_GT(IdleText(title, kQuitEntry), 100) << game->ErrorOutput();

    // The stage list slides in over the title's place, and its back entry sits where the list's
    // entry was.
    const Image list = ClickAt(
        365, 820, [](const Image& s) { return HoveredText(s, Around(365, 820, 100, 18)) > 80; },
        [](const Image& s) { return IdleText(s, kFirstStageEntry) > 80 && IdleText(s, kQuitEntry) < 20; },
        Name("stage-list"));
    EXPECT_GT(IdleText(list, kFirstStageEntry), 80) << "the first stage's entry, slid in";
    ClickAt(
        365, 820, [](const Image& s) { return HoveredText(s, Around(365, 820, 60, 18)) > 50; },
        [](const Image& s) { return IdleText(s, kQuitEntry) > 100; }, Name("title-again"));

    // The language row shows the language chosen from the environment.
    const Image settings = ClickAt(
        365, 886, [](const Image& s) { return HoveredText(s, Around(365, 886, 60, 18)) > 50; },
        [](const Image& s) { return IdleText(s, kQuitEntry) < 20 && WhiteText(s, kJapaneseButton) > 0; },
        Name("settings"));
    const int japaneseDot = WhiteText(settings, kJapaneseButton),
              englishDot = WhiteText(settings, kEnglishButton);
    EXPECT_GT(english ? englishDot : japaneseDot, 100) << "the chosen language's button is filled";
    EXPECT_LT(english ? japaneseDot : englishDot, 100);
    Xdotool("key Escape");
    ShotWhen(Name("title-after-settings"), [](const Image& s) { return IdleText(s, kQuitEntry) > 100; });

    StartNewGame(Name("start"));
    const Image play = WaitForPlay(Name("play"));
    Xdotool("key Escape");
    const Image paused =
        ShotWhen(Name("pause"), [&play](const Image& s) { return ChangedPixels(play, s, kCentre) > 50000; });
    EXPECT_GT(ChangedPixels(play, paused, kCentre), 50000) << "the pause menu";

    ExpectEveryTextAndPictureFound();
    if (!english) {
        return; // the Japanese clear panel and time-up are the other display tests' pictures
    }
    Xdotool("key Escape");
    ShotWhen(Name("resumed"),
             [&paused](const Image& s) { return ChangedPixels(paused, s, kCentre) > 50000; });
    LeanTowardsTheGoal();
    ASSERT_TRUE(ClearShown(ShotWhen(Name("clear"), ClearShown, 300s))) << game->ErrorOutput();

    // The panel's retry, then nothing held until the clock runs out.
    Xdotool("mousemove 1190 713");
    ShotWhen(Name("retry-hover"), [](const Image&) { return true; });
    Xdotool("click 1");
    ShotWhen(Name("retry"), [](const Image& s) { return !ClearShown(s); });
    EXPECT_TRUE(TimeUpShown(ShotWhen(Name("time-up"), TimeUpShown, 300s)));
    ExpectEveryTextAndPictureFound();
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageXTest,
                         ::testing::Values(Locale{"en", "en_US.UTF-8"}, Locale{"ja", "ja_JP.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.language); });

} // namespace
