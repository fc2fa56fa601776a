#pragma once
// A small window with the OpenGL device installed, for tests that draw and read pixels back.
#include "platform/GpuDevice.h"
#include "platform/Host.h"

#include <memory>
#include <string>

class GlScene {
public:
    GlScene(uint32_t width, uint32_t height);
    ~GlScene();
    GlScene(const GlScene&) = delete;
    GlScene& operator=(const GlScene&) = delete;

    bool Ready() const { return device != nullptr; }
    const std::string& Error() const { return error; }
    uint32_t Width() const { return width; }
    uint32_t Height() const { return height; }

    // Waits until every command sent so far is drawn.
    void Finish();
    // Clears colour (0xAARRGGBB), depth to 1 and stencil to 0.
    void Clear(uint32_t argb);
    // The back buffer's pixel at (x, y), y counted from the top, as 0xAARRGGBB.
    uint32_t Pixel(uint32_t x, uint32_t y) const;
    uint8_t Stencil(uint32_t x, uint32_t y) const;
    // The whole picture, for saving when a test fails.
    Image Picture() const;

private:
    uint32_t width;
    uint32_t height;
    std::string error;
    std::unique_ptr<Host> host;
    std::unique_ptr<GpuDevice> device;
};

inline uint32_t Red(uint32_t argb) {
    return argb >> 16 & 255;
}
inline uint32_t Green(uint32_t argb) {
    return argb >> 8 & 255;
}
inline uint32_t Blue(uint32_t argb) {
    return argb & 255;
}
