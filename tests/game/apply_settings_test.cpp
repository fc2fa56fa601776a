// The settings in play reach the sound: the music's and the effects' shares of the master.
#include "game/support/GameFlowTest.h"

#include "storage/Settings.h"

namespace {

class ApplySettings : public GameFlowTest {
protected:
    void Keep(const Settings& settings) const {
        ASSERT_TRUE(WriteSettings(settings, folder / settingsFileName));
    }
    // Music pieces first, then the effects, as the mixer made the voices.
    int32_t MusicLevel() const { return audio.voices.at(Sound::kTitleMusic).attenuation; }
    int32_t EffectLevel() const {
        return audio.voices.at(Sound::kMusicSlots - 1 + Sound::kSelectEffect).attenuation;
    }
};

TEST_F(ApplySettings, TheSharesOfTheMasterApplyAtStartAndOnEveryChange) {
    Settings kept;
    kept.musicVolume = 50;
    kept.effectsVolume = 0;
    Keep(kept);
    ReachTitle();
    ASSERT_TRUE(Played(Sound::kTitleMusic));
    // The master starts at the save's 80: music at half of it, effects silent.
    EXPECT_NEAR(MusicLevel(), -8000 + 7000 * 0.4, 1);
    EXPECT_EQ(EffectLevel(), -10000);

    SettingsInPlay()->musicVolume = 0;
    SettingsInPlay()->effectsVolume = 100;
    GetScreenEvents().settingsChanged();
    EXPECT_EQ(MusicLevel(), -10000) << "the title music plays on, silent";
    EXPECT_TRUE(audio.voices.at(Sound::kTitleMusic).playing);
    EXPECT_EQ(EffectLevel(), -2400) << "the effects at the master's own level";
}

} // namespace
