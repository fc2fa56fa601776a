// The game mode with a file or a device missing: it runs on from the title into play, without the
// missing part, and says what is missing on the debug output.
#include "game/support/ScratchRuntime.h"

#include "base/Utf8Path.h"
#include "engine/Input.h"
#include "engine/Timer.h"
#include "render/HLSL.h"
#include "render/Textures.h"
#include "stage/Stage.h"
#include "support/DebugRecorder.h"
#include "ui/TitleScreen.h"
#include "world/Pibo.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

struct MissingFile {
    const char* name; // the case's name
    const char* path; // relative to the runnable tree
    const char* debugText;
    std::function<void(Game&)> checkDegraded; // after the game has reached play
};

const char* const kTitleMusic = "resources/Sound/BGM/Orvane アコースティック52.wav";
const char* const kEffect2 = "resources/Sound/SE/Orvane 効果音 システム35.wav";

const MissingFile kMissingFiles[] = {
    {"Sprite", "resources/sprites/logo1.png",
     "[ SpriteGui ] (resources/sprites/logo1.png): テクスチャの作成に失敗しました",
     [](Game&) {
         // The logo stays on the title, untextured; the other pictures are there.
         const TitleScreen* title = TitleScreen::Get();
         ASSERT_NE(title->GetGui<SpriteGui>("pibo-logo"), nullptr);
         EXPECT_EQ(title->GetGui<SpriteGui>("pibo-logo")->texture, nullptr);
         EXPECT_NE(title->GetGui<SpriteGui>("title-side-area")->texture, nullptr);
     }},
    {"Texture", "resources/textures/BaseWood.png",
     "[ Textures ] resources/textures/BaseWood.png: cannot be loaded",
     [](Game&) {
         ASSERT_NE(Textures::Instance, nullptr);
         const std::vector<std::string>& failed = Textures::Instance->failedPaths;
         EXPECT_EQ(std::count(failed.begin(), failed.end(), "resources/textures/BaseWood.png"), 1)
             << "tried once, never again";
         EXPECT_EQ(Textures::Instance->Get("resources/textures/BaseWood.png"), nullptr);
         EXPECT_NE(Textures::Instance->Get("resources/textures/goal-flag-texture.png"), nullptr);
     }},
    {"BallModel", "resources/x/pibo_kari.x", "BuildWorld: the ball's model could not be read\n",
     [](Game&) {
         // A bare ball: no mesh, not on the board, but it still falls and collides.
         ASSERT_NE(Pibo::Instance, nullptr);
         EXPECT_EQ(Pibo::Instance->mesh, nullptr);
         EXPECT_EQ(Pibo::Instance->materialCount, 0u);
         EXPECT_EQ(Pibo::Instance->parent, nullptr);
     }},
    {"Effect", "resources/shader/Actor.glfx", "[ HLSL ] resources/shader/Actor.glfx: 初期化に失敗しました\n",
     [](Game&) {
         ASSERT_NE(HLSL::Find("ACTOR"), nullptr) << "a failed effect is still found by its key";
         EXPECT_EQ(HLSL::Find("ACTOR")->effect, nullptr);
         for (const char* key : {"SKYBOX", "PIBO", "GUI-DEFAULT", "GUI-PANEL"}) {
             ASSERT_NE(HLSL::Find(key), nullptr) << key;
             EXPECT_NE(HLSL::Find(key)->effect, nullptr) << key;
         }
     }},
    {"TitleMusic", kTitleMusic, "[ Sound ] resources/Sound/BGM/Orvane アコースティック52.wav: not loaded",
     [](Game& game) {
         // Loading stops at the missing piece: the title is silent, the stage music plays.
         EXPECT_TRUE(game.sound->HasMusic(Sound::kStageMusic));
         EXPECT_FALSE(game.sound->HasMusic(Sound::kTitleMusic));
         EXPECT_FALSE(game.sound->HasMusic(3));
         for (int effect = 0; effect < Sound::kEffectSlots; ++effect) {
             EXPECT_TRUE(game.sound->HasEffect(effect)) << effect;
         }
     }},
    {"SoundEffect", kEffect2, "[ Sound ] resources/Sound/SE/Orvane 効果音 システム35.wav: not loaded",
     [](Game& game) {
         EXPECT_TRUE(game.sound->HasEffect(1));
         for (int effect = 2; effect < Sound::kEffectSlots; ++effect) {
             EXPECT_FALSE(game.sound->HasEffect(effect)) << effect;
         }
         EXPECT_TRUE(game.sound->HasMusic(Sound::kTitleMusic));
     }},
};

void PrintTo(const MissingFile& file, std::ostream* out) {
    *out << file.path;
}

class MissingFiles : public ScratchGameFlowTest, public ::testing::WithParamInterface<MissingFile> {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            std::filesystem::exists(std::filesystem::path(PIBO_RUNTIME_DIR) / Utf8Path(GetParam().path)))
            << "the built tree has the file this case takes away";
        EnterScratchRuntime({GetParam().path});
        debugLog.emplace();
        GameFlowTest::SetUp();
    }

    std::optional<DebugRecorder> debugLog; // from the game's start
};

TEST_P(MissingFiles, TheGameRunsWithoutItAndSaysSo) {
    ReachPlay();
    RunFrames(120);
    const std::string debug = debugLog->Text();
    ASSERT_NE(game->timer, nullptr);
    EXPECT_TRUE(game->timer->running);
    EXPECT_NE(debug.find(GetParam().debugText), std::string::npos) << debug;
    GetParam().checkDegraded(*game);
}

INSTANTIATE_TEST_SUITE_P(EachKind, MissingFiles, testing::ValuesIn(kMissingFiles),
                         [](const testing::TestParamInfo<MissingFile>& info) { return info.param.name; });

} // namespace
