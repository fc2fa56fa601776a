/*
 * Turns four key codes into calls on the shared Sound instance, dropping the press while the
 * camera is absent or takes no input.
 */
#include "game/VolumeKeys.h"

#include "audio/Sound.h"
#include "render/Camera.h"

namespace {

constexpr int32_t kKeyVolumeUp = 66;    // B
constexpr int32_t kKeyVolumeDown = 78;  // N
constexpr int32_t kKeyVolumeReset = 71; // G
constexpr int32_t kKeyMute = 72;        // H

} // namespace

VolumeKeys::VolumeKeys() {
    inputEnabled = true;
}

void VolumeKeys::EventKeyDown(KeyEvent event) {
    if (Camera::Instance == nullptr || !Camera::Instance->inputEnabled || Sound::Instance == nullptr) {
        return;
    }
    switch (event.keyCode) {
    case kKeyVolumeUp:
    case kKeyVolumeDown:
        Sound::Instance->StepVolume(event.keyCode == kKeyVolumeUp);
        break;
    case kKeyVolumeReset:
    // Both keys set an absolute level and no earlier volume is remembered here, so a second H
    // press asks for 0 again.
    case kKeyMute:
        Sound::Instance->SetVolume(event.keyCode == kKeyVolumeReset ? Sound::kDefaultVolume : 0.0f);
        break;
    default:
        break;
    }
}
