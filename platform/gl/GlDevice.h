#pragma once
#include "platform/GpuDevice.h"

#include <memory>

// The device on the OpenGL 3.3 core context that is current on this thread. Destroy it while that
// context still exists; resources that outlive it are dropped without touching OpenGL.
std::unique_ptr<GpuDevice> CreateGlDevice();
