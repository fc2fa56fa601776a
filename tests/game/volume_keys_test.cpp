/*
 * Taps letter keys on the scripted host and checks how VolumeKeys moves the master volume, and
 * that it leaves the volume alone while the camera's input is off.
 */
#include "audio/Sound.h"
#include "engine/Input.h"
#include "engine/support/EngineTest.h"
#include "game/VolumeKeys.h"
#include "platform/VirtualKey.h"
#include "render/Camera.h"

#include <gtest/gtest.h>

namespace {

// Takes capitals only, by distance from A: 'B' gives LetterA + 1.
int32_t Key(char letter) {
    return vk::LetterA + (letter - 'A');
}

// The volume keys beside the camera, as the world is built, on a silent sound system.
class VolumeKeysTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound.Init(nullptr, {});
        camera = Camera::Create();
        new VolumeKeys();
        camera->inputEnabled = true;
    }
    // Polls once with the key down and once with it up, so the next tap starts from a released
    // key.
    void Tap(char letter) {
        host.Press(Key(letter));
        PollKeyboardAndMouse();
        host.Release(Key(letter));
        PollKeyboardAndMouse();
    }

    Sound sound;
    Camera* camera = nullptr;
};

TEST_F(VolumeKeysTest, EachKeySetsTheMasterVolumeWithinItsRange) {
    struct Case {
        char key;
        float before;
        float after;
    };
    // B and N step by 0.01, G and H by 0.5, clamped to 0 and 1: H from 0.2 stops at 0. T changes
    // nothing.
    for (const Case& c :
         {Case{'B', 0.5f, 0.51f}, Case{'B', 1.0f, 1.0f}, Case{'N', 0.5f, 0.49f}, Case{'N', 0.0f, 0.0f},
          Case{'G', 0.2f, 0.7f}, Case{'H', 0.2f, 0.0f}, Case{'T', 0.2f, 0.2f}}) {
        sound.SetVolume(c.before);
        Tap(c.key);
        EXPECT_NEAR(sound.Volume(), c.after, 1e-6f) << c.key << " from " << c.before;
    }
}

TEST_F(VolumeKeysTest, UnheardWhileTheCameraTakesNoInput) {
    sound.SetVolume(0.5f);
    camera->inputEnabled = false;
    for (char key : {'B', 'N', 'G', 'H'}) {
        Tap(key);
    }
    EXPECT_EQ(sound.Volume(), 0.5f);
}

} // namespace
