// Every screen with words, in every language the built catalogues offer: each text resolves, each
// fits the room its layout leaves it, and the settings' language row switches them all at once.
#include "support/UiTest.h"

#include "engine/GameObject.h"
#include "platform/ShiftJis.h"
#include "support/DebugRecorder.h"
#include "ui/Canvas_ControlGuide.h"
#include "ui/Canvas_Settings.h"
#include "ui/Congratulation.h"
#include "ui/FontGui.h"
#include "ui/Gui_RadioButton.h"
#include "ui/HorizonMeter.h"
#include "ui/MenuTextButtons.h"
#include "ui/PauseMenu.h"
#include "ui/SpriteGui.h"
#include "ui/StageClearedCanvas.h"
#include "ui/StageSelectScreen.h"
#include "ui/TimesUpCanvas.h"
#include "ui/TitleScreen.h"
#include "ui/Translation.h"

#include <fstream>
#include <sstream>

namespace {

// Language and viewport are chosen before the screens are built. Tests that go through several of
// them end each round with ResetEngineState and SetUp, so the next round starts with a new Game
// and newly built screens.
class TranslationTest : public UiTest {
protected:
    // Builds every screen that shows words, with a clear time, a best time and an assist level.
    void OpenEveryScreen() {
        game->saveData.assistLevel = 2;
        // At 60 ticks a second, 754 ticks are 12.566 s, which the English test expects as "12.57
        // s".
        game->records.best[0].ticks.resize(754);
        TitleScreen::Get();
        StageSelectScreen::Get();
        Canvas_Settings::Get();
        PauseMenu::Get();
        StageClearedCanvas* cleared = StageClearedCanvas::Get();
        // The argument is not the figure shown: the English test expects "12 s", which is 60 -
        // 47.5 = 12.5 cut to whole seconds.
        cleared->SetClearTime(47.5f);
        cleared->SetBest(754, true);
        TimesUpCanvas::Get();
        Congratulation::Get();
        Canvas_ControlGuide::Get();
        HorizonMeter::Get();
        // The first frame begins play on the new screens, so tests read them only after they have
        // been updated.
        RunFrames(2);
    }

    // The texts that follow the language, on every screen built.
    static std::vector<FontGui*> TranslatedTexts() {
        // Walks the live objects and keeps the font widgets that have a caption. The pointers
        // belong to the engine, so callers must finish with them before the next ResetEngineState.
        std::vector<FontGui*> texts;
        ForEachObject([&](GameObject* object) {
            if (auto* text = dynamic_cast<FontGui*>(object); text != nullptr && text->caption) {
                texts.push_back(text);
            }
        });
        return texts;
    }
};

TEST_F(TranslationTest, TheCataloguesOfferJapaneseFirstThenEnglishEachNamedInItself) {
    const std::vector<LanguageChoice>& languages = AvailableLanguages();
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].code, "ja");
    EXPECT_EQ(languages[0].name, "日本語");
    EXPECT_EQ(languages[1].code, "en");
    EXPECT_EQ(languages[1].name, "English");
    // Only an offered code is accepted, so "../en" fails although it contains one. A refused code
    // leaves the shown language as it was.
    EXPECT_FALSE(ShowLanguage("fr"));
    EXPECT_FALSE(ShowLanguage("../en"));
    EXPECT_EQ(ShownLanguage(), "ja");
}

TEST_F(TranslationTest, EveryTextOfEveryScreenResolvesInEachCatalogue) {
    // A copy: each round resets the engine state that holds the list.
    const std::vector<LanguageChoice> languages = AvailableLanguages();
    for (const LanguageChoice& language : languages) {
        SCOPED_TRACE(language.code);
        // Set up before the language is chosen, so that messages from loading the catalogue are
        // caught as well as those from building the screens. A new recorder each round ties a
        // message to its language.
        DebugRecorder debug;
        ASSERT_TRUE(ShowLanguage(language.code));
        OpenEveryScreen();
        EXPECT_EQ(debug.Text().find("[ Translation ]"), std::string::npos) << debug.Text();
        EXPECT_EQ(debug.Text().find("[ SpriteGui ]"), std::string::npos) << debug.Text();
        ResetEngineState();
        // Makes the Game, viewport and effects anew for the next round; after the last round it
        // leaves the fixture as TearDown expects to find it.
        SetUp();
    }
}

TEST_F(TranslationTest, EnglishShowsEnglishTextsAndPictures) {
    ASSERT_TRUE(ShowLanguage("en"));
    OpenEveryScreen();
    // The screens are already open, so Get hands back the ones OpenEveryScreen filled. Widgets
    // hold Shift-JIS text, which is converted to UTF-8 before it is compared.
    const struct {
        Canvas* screen;
        const char* widget;
        const char* shown;
    } cases[] = {
        {TitleScreen::Get(), "new-game", "New Game"},
        {StageClearedCanvas::Get(), "text-clear-time", "Clear time: 12 s"},
        {StageClearedCanvas::Get(), "text-best", "Best: 12.57 s"},
        {Canvas_Settings::Get(), "language-text-ja", "日本語"},
        {Canvas_Settings::Get(), "language-text-en", "English"},
        {HorizonMeter::Get(), "assist-mode-text", "Assist: 2"},
    };
    for (const auto& c : cases) {
        const FontGui* text = c.screen->GetGui<FontGui>(c.widget);
        ASSERT_NE(text, nullptr) << c.widget;
        EXPECT_EQ(Utf8FromSjis(text->text), c.shown) << c.widget;
    }
    // The first picture has an English variant and gets its path; the second has none and keeps
    // its own.
    EXPECT_EQ(LocalisedPicture("resources/sprites/clear.png"), "resources/sprites/en/clear.png");
    EXPECT_EQ(LocalisedPicture("resources/sprites/coin.png"), "resources/sprites/coin.png");
}

TEST_F(TranslationTest, EveryTextFitsItsRoomInEveryLanguageAndLayout) {
    const std::pair<uint32_t, uint32_t> layouts[] = {{1280, 720}, {1366, 768}, {1920, 1080}};
    const std::vector<LanguageChoice> languages = AvailableLanguages();
    for (const LanguageChoice& language : languages) {
        for (const auto& [width, height] : layouts) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", language.code, width, height));
            // SetUp puts the viewport back to 1920 × 1080 after each round, so the size is set
            // again here, before the screens are laid out.
            UseViewport(width, height);
            ASSERT_TRUE(ShowLanguage(language.code));
            OpenEveryScreen();
            const std::vector<FontGui*> texts = TranslatedTexts();
            // Keeps the loop below from passing merely because few or no texts were found.
            EXPECT_GT(texts.size(), 30u);
            for (const FontGui* text : texts) {
                const std::string shown = Utf8FromSjis(text->text);
                // Only the volume's arrows and the result pictures' hotspots may go unbounded.
                if (text->narrow || shown.find_first_not_of(' ') == std::string::npos) {
                    continue;
                }
                EXPECT_GT(text->room, 0) << shown;
                // TextWidth includes the scale while room does not, so the scale is divided out: a
                // text 300 wide at scale 1.5 needs 200 of its room.
                EXPECT_LE(text->TextWidth() / text->scale, float(text->room)) << shown;
            }
            ResetEngineState();
            SetUp();
        }
    }
}

// Where a centred text's characters are drawn, in viewport pixels.
struct Box {
    // Vertical values grow downwards, so top is the smaller of the two.
    float left, top, right, bottom;
};

// Holds only for text centred on its position. The height is scaled here because fontHeight is
// unscaled, whereas TextWidth already includes the scale.
Box DrawnBox(const FontGui& text) {
    const float width = text.TextWidth();
    const float height = static_cast<float>(text.fontHeight) * text.scale;
    return {text.posX - width / 2, text.posY - height / 2, text.posX + width / 2, text.posY + height / 2};
}

// A gap along one axis is enough. The comparisons are strict, so boxes that share an edge count as
// touching. A time and its own caption share a centre line and can only be apart vertically: at
// 1080 rows their centres are 35.64 pixels apart, so their half heights must add up to less.
bool Apart(const Box& a, const Box& b) {
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

// The longest best times there can be, in every language and layout: no time touches any stage's
// caption, its own or another column's.
TEST_F(TranslationTest, StageListTimesKeepClearOfEveryCaption) {
    const std::pair<uint32_t, uint32_t> layouts[] = {{1280, 720}, {1366, 768}, {1920, 1080}};
    const std::vector<LanguageChoice> languages = AvailableLanguages(); // kept over the resets below
    for (const LanguageChoice& language : languages) {
        for (const auto& [width, height] : layouts) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", language.code, width, height));
            UseViewport(width, height);
            ASSERT_TRUE(ShowLanguage(language.code));
            // Set before the list is built, and again in each round because SetUp has made a new
            // Game with its own records.
            for (RecordedRun& best : game->records.best) {
                best.ticks.resize(59 * 60 + 59); // 59.98 s, the widest a clear can show
            }
            StageSelectScreen* list = StageSelectScreen::Get();
            RunFrames(2);
            for (uint32_t stage = 1; stage <= kLevelCount; ++stage) {
                const auto* time = list->GetGui<FontGui>(fmt::format("best-{}", stage));
                // An empty time would cover no width and could pass the overlap check without
                // showing anything.
                ASSERT_FALSE(time->glyphs.empty());
                for (uint32_t entry = 1; entry <= 10; ++entry) {
                    const auto* caption = list->GetGui<FontGui>(fmt::format("{}", entry));
                    EXPECT_TRUE(Apart(DrawnBox(*time), DrawnBox(*caption)))
                        << Utf8FromSjis(time->text) << " of stage " << stage << " touches "
                        << Utf8FromSjis(caption->text);
                }
            }
            ResetEngineState();
            SetUp();
        }
    }
}

TEST_F(TranslationTest, TheSettingsRowSwitchesEveryTextAtOnceAndTellsTheGame) {
    std::vector<std::string> chosen;
    // Bound before anything is switched. The ShowLanguage call below adds nothing to chosen, as
    // the later checks show: only a choice made in the settings row is reported.
    GetScreenEvents().languageChosen.Bind([&](const std::string& code) { chosen.push_back(code); });
    ASSERT_TRUE(ShowLanguage("ja"));
    OpenEveryScreen();
    Canvas_Settings* settings = Canvas_Settings::Get();
    FontGui* newGame = TitleScreen::Get()->GetGui<FontGui>("new-game");
    const Gui* guide = StageClearedCanvas::Get()->GetGui<SpriteGui>("sprite");
    // Kept only for comparison: after the switch the same widget must hold a different texture.
    const GpuTexture* japanesePanel = guide->texture.get();
    ASSERT_EQ(Utf8FromSjis(newGame->text), "新しいゲーム");

    auto* english = settings->GetGui<Gui_RadioButton>("language-btn-en");
    ASSERT_NE(english, nullptr);
    // The cursor rests on the button for one frame before the press, and the click then takes two
    // more, one down and one up.
    PointAt(english->posX, english->posY);
    RunFrames(1);
    ClickWith(vk::LeftButton);
    EXPECT_EQ(ShownLanguage(), "en");
    // Read through the pointer taken before the click: the switch changes the text of the existing
    // widget instead of building a new screen.
    EXPECT_EQ(Utf8FromSjis(newGame->text), "New Game");
    EXPECT_EQ(Utf8FromSjis(settings->GetGui<FontGui>("language-text")->text), "Language :");
    EXPECT_NE(guide->texture.get(), japanesePanel);
    EXPECT_EQ(chosen, std::vector<std::string>{"en"});

    auto* japanese = settings->GetGui<Gui_RadioButton>("language-btn-ja");
    PointAt(japanese->posX, japanese->posY);
    RunFrames(1);
    ClickWith(vk::LeftButton);
    EXPECT_EQ(Utf8FromSjis(newGame->text), "新しいゲーム");
    // One entry for each click, in order, so no choice is reported twice.
    EXPECT_EQ(chosen, (std::vector<std::string>{"en", "ja"}));
}

} // namespace
