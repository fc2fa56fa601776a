/*
 * Opens a window, installs an OpenGL device for the rest of the program and reads the drawn pixels
 * back. The constructor may leave the device null, so Ready must be checked before drawing or
 * reading. The reading methods turn OpenGL's bottom-up rows into rows counted from the top.
 */
#include "render/support/GlScene.h"

#include "platform/SdlHost.h"
#include "platform/gl/GlDevice.h"

#include <epoxy/gl.h>
#include <vector>

GlScene::GlScene(uint32_t width, uint32_t height) : width(width), height(height) {
    WindowSettings settings;
    settings.fullscreen = false;
    settings.x = 0;
    settings.y = 0;
    settings.width = width;
    settings.height = height;
    host = CreateSdlHost(settings, error);
    // Without a host the device stays null, which is how Ready reports the failure.
    if (!host) {
        return;
    }
    host->SetViewport(0, 0, width, height);
    device = CreateGlDevice();
    SetDevice(device.get());
}

GlScene::~GlScene() {
    // The global pointer is cleared before its device goes, and the device goes while the host's
    // window still exists.
    SetDevice(nullptr);
    device.reset();
}

void GlScene::Finish() {
    glFinish();
}

void GlScene::Clear(uint32_t argb) {
    host->Clear(argb, 1.0f, 0);
}

uint32_t GlScene::Pixel(uint32_t x, uint32_t y) const {
    uint8_t rgba[4] = {};
    // In a picture 270 high, y = 0 reads OpenGL row 269.
    glReadPixels(GLint(x), GLint(height - 1 - y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
}

uint8_t GlScene::Stencil(uint32_t x, uint32_t y) const {
    GLint value = 0;
    glReadPixels(GLint(x), GLint(height - 1 - y), 1, 1, GL_STENCIL_INDEX, GL_INT, &value);
    return uint8_t(value);
}

Image GlScene::Picture() const {
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    // Pixels of four bytes fill each row to a multiple of 4, so no padding gets between the rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Image image(width, height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4]; // GL rows run bottom up
            // Alpha is set to opaque here, while Pixel returns the one in the buffer.
            image.At(x, y) = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    return image;
}
