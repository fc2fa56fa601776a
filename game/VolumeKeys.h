#pragma once
#include "engine/GameObject.h"

// B, N, G and H on the master volume: one step up, one step down, 70 %, mute. Made right after the
// camera and heard only while the camera takes input, so the keys act in the same place of the
// frame as the camera's own.
class VolumeKeys : public GameObject {
public:
    VolumeKeys();

    void EventKeyDown(KeyEvent event) override;
};
