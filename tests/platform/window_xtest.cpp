/*
 * Checks the SDL host against a live OpenGL context. A test builds its settings, creates the host
 * from them, then asks GL and the host what really came out. Creation comes first because the GL
 * calls need the context it brings, and the host stays in scope for as long as they are made.
 */
#include "platform/SdlHost.h"

#include <cstdio>
#include <cstdlib>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace {

WindowSettings SmallWindow() {
    WindowSettings settings;
    settings.fullscreen = false;
    settings.x = 10;
    settings.y = 20;
    settings.width = 64;
    settings.height = 48;
    return settings;
}

// Works on whatever draw framebuffer is bound; GL_DEPTH and GL_STENCIL name attachments of the
// default one only. A failed query leaves the 0, which fails the comparison in the test.
GLint DefaultFramebufferBits(GLenum attachment, GLenum parameter) {
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, parameter, &bits);
    return bits;
}

TEST(SdlHostWindow, OpensCoreContextWithDepthAndStencil) {
    std::string error;
    std::unique_ptr<Host> host = CreateSdlHost(SmallWindow(), error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_TRUE(epoxy_is_desktop_gl());
    EXPECT_EQ(DefaultFramebufferBits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE), 24);
    EXPECT_EQ(DefaultFramebufferBits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE), 8);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(host->GetClientSize().width, 64u);
    EXPECT_EQ(host->GetClientSize().height, 48u);
}

TEST(SdlHostWindow, ClearFillsTheBackBufferDespiteWriteMasks) {
    std::string error;
    std::unique_ptr<Host> host = CreateSdlHost(SmallWindow(), error);
    ASSERT_NE(host, nullptr) << error;
    // glClear obeys the write masks, so with both masks off Clear must lift them itself or nothing
    // below would change.
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    host->Clear(0xFF336699u, 0.25f, 7);
    unsigned char pixel[4] = {};
    float depth = 0.0f;
    GLint stencil = 0;
    // The clear colour is 0xAARRGGBB while the read returns R, G, B, A bytes, so 0xFF336699 comes
    // back as 33, 66, 99.
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    glReadPixels(5, 5, 1, 1, GL_STENCIL_INDEX, GL_INT, &stencil);
    EXPECT_EQ(pixel[0], 0x33);
    EXPECT_EQ(pixel[1], 0x66);
    EXPECT_EQ(pixel[2], 0x99);
    EXPECT_NEAR(depth, 0.25f, 1e-6f);
    EXPECT_EQ(stencil, 7);
    // The scene's masks survive the clear.
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_FALSE);
    EXPECT_TRUE(host->BeginScene());
    host->EndScene();
    host->Present();
}

TEST(SdlHostWindow, FullscreenCoversTheDisplay) {
    std::string error;
    WindowSettings settings;
    settings.x = 300; // ignored in full screen
    std::unique_ptr<Host> host = CreateSdlHost(settings, error);
    ASSERT_NE(host, nullptr) << error;
    // tests/run-xvfb.sh makes the screen PIBO_SCREEN, 1920x1080 by default.
    const char* screen = std::getenv("PIBO_SCREEN");
    unsigned width = 1920, height = 1080;
    if (screen != nullptr) {
        // Both numbers must parse; a value such as "1920" alone gives 1 and stops the test.
        ASSERT_EQ(std::sscanf(screen, "%ux%u", &width, &height), 2);
    }
    EXPECT_EQ(host->GetClientSize().width, width);
    EXPECT_EQ(host->GetClientSize().height, height);
}

TEST(SdlHostWindow, HiddenWindowStillGetsAContext) {
    std::string error;
    WindowSettings settings = SmallWindow();
    settings.hidden = true;
    std::unique_ptr<Host> host = CreateSdlHost(settings, error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_GE(epoxy_gl_version(), 33);
}

} // namespace
