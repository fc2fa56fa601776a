// Screenshots: the folder they go to, found from the home folder as the desktop's tools find it, and
// the saved picture with its sound.
#include "audio/Sound.h"
#include "audio/support/RecordingAudioDevice.h"
#include "engine/support/EngineTest.h"
#include "game/Screenshot.h"
#include "support/FakeEnvironment.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <regex>

namespace {

namespace fs = std::filesystem;

// Checks where screenshots are stored and what taking one leaves behind. The environment is a fake
// handed in by each test, so the real home folder plays no part. Taking a picture has two steps:
// TakeScreenshot places the request, and the next frame run saves the picture and plays the select
// sound. The fixture's recording mixer logs its calls, which is how the tests tell success from a
// quiet failure.
TEST(Screenshot, GoesToThePicturesFolderOrPicturesInHome) {
    TempFolder home;
    const auto env = FakeEnvironment({{"HOME", home.root.string()}});
    EXPECT_EQ(ScreenshotFolder(env), home.root / "Pictures/pibo") << "no user-dirs.dirs";
    fs::create_directories(home.root / ".config");
    // The quoted $HOME has to be expanded with the fake environment's value, giving Bilder under
    // the temporary home.
    WriteText(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(ScreenshotFolder(env), home.root / "Bilder/pibo");
    EXPECT_EQ(ScreenshotFolder(FakeEnvironment({})), std::nullopt) << "no home folder";
}

// The log is declared before the sound that records into it, so it is destroyed after it.
class ScreenshotTaking : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound.Init(std::make_unique<RecordingAudioDevice>(audio), ".");
        host.clientSize = {320, 200};
        // Nothing is drawn over the background, so this colour is expected at both corners of the
        // picture.
        window.clearColor = 0xFF123456u;
    }
    bool PlayedSelect() const {
        // Effects are numbered on after the music slots, which run from 0 to kMusicSlots - 1:
        // effect 1 would be number kMusicSlots.
        const std::string call = std::to_string(Sound::kMusicSlots - 1 + Sound::kSelectEffect) + " play once";
        return std::find(audio.calls.begin(), audio.calls.end(), call) != audio.calls.end();
    }
    std::vector<fs::path> Saved(const fs::path& folder) const {
        std::vector<fs::path> files;
        // With an error code the iterator of a missing folder is simply empty instead of throwing,
        // so "nothing saved" comes back as an empty list.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored)) {
            files.push_back(entry.path());
        }
        return files;
    }

    AudioLog audio;
    Sound sound;
    TempFolder home;
};

TEST_F(ScreenshotTaking, TheNextFrameBecomesAPngOfTheClientAreaAndTheSelectSoundPlays) {
    TakeScreenshot(FakeEnvironment({{"HOME", home.root.string()}}));
    EXPECT_FALSE(fs::exists(home.root / "Pictures")) << "nothing before the frame is shown";
    RunFrames(1);
    const std::vector<fs::path> saved = Saved(home.root / "Pictures/pibo");
    // Must stop the test on failure, since saved[0] is read next.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(std::regex_match(saved[0].filename().string(), std::regex(R"(pibo-\d{8}-\d{6}\.png)")))
        << saved[0];
    const std::optional<Image> picture = LoadImageFile(saved[0].string());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 320u);
    EXPECT_EQ(picture->height, 200u);
    EXPECT_EQ(picture->At(0, 0), 0xFF123456u);
    EXPECT_EQ(picture->At(319, 199), 0xFF123456u);
    EXPECT_TRUE(PlayedSelect());

    RunFrames(1);
    EXPECT_EQ(Saved(home.root / "Pictures/pibo").size(), 1u) << "one picture per request";
}

TEST_F(ScreenshotTaking, AFolderThatCannotBeMadeCostsOnlyThePicture) {
    const std::string inTheWay = "a file where the folder would go";
    // A plain file named Pictures makes it impossible to create Pictures/pibo beneath it.
    WriteText(home / "Pictures", inTheWay);
    TakeScreenshot(FakeEnvironment({{"HOME", home.root.string()}}));
    RunFrames(2);
    EXPECT_EQ(ReadBytes(home / "Pictures").size(), inTheWay.size());
    EXPECT_FALSE(PlayedSelect());
    // Without HOME there is no folder at all; this request too must end without the sound.
    TakeScreenshot(FakeEnvironment({}));
    RunFrames(1);
    EXPECT_FALSE(PlayedSelect());
}

} // namespace
