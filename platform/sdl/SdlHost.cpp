/*
 * Opens the game window with an OpenGL 3.3 core context through SDL and serves events, input,
 * clock, cursors and frame output through the Host interface. CreateSdlHost builds the object and
 * runs Open, which makes what the window, cursor and pad methods rely on. PollEvent drains SDL's
 * queue through Translate, which also hands controller arrivals and removals to the gamepad, so a
 * pad is found only while events are polled. IsKeyDown, GetCursorPosition and GetGamepadState read
 * current state outside that queue. Present ends a frame and serves a waiting capture first.
 */
#include "platform/SdlHost.h"

#include "base/Debug.h"
#include "platform/VirtualKey.h"
#include "platform/sdl/SdlCursors.h"
#include "platform/sdl/SdlGamepad.h"
#include "platform/sdl/SdlKeyTable.h"
#include "platform/sdl/SdlVirtualPad.h"
#include "platform/sdl/SdlWindowSystem.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <epoxy/gl.h>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;

// Gives 0 for a button without a virtual key, and Translate drops such a press.
int32_t VirtualKeyFromMouseButton(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return vk::LeftButton;
    case SDL_BUTTON_RIGHT:
        return vk::RightButton;
    case SDL_BUTTON_MIDDLE:
        return vk::MiddleButton;
    case SDL_BUTTON_X1:
        return vk::XButton1;
    case SDL_BUTTON_X2:
        return vk::XButton2;
    default:
        return 0;
    }
}

// Vsync only where it keeps the game at 60 frames per second: every n-th retrace of a 60·n Hz display.
int SwapIntervalFor(int refreshRate) {
    // Rounds to the nearest multiple of 60 and allows 1 Hz of difference: 59 gives 1 and 120 gives
    // 2, while 144 also rounds to 2 but is 24 away and gives 0. An unknown rate of 0 gives 0 as
    // well.
    const int retraces = (refreshRate + 30) / 60;
    if (retraces < 1 || std::abs(refreshRate - 60 * retraces) > 1) {
        return 0;
    }
    return retraces;
}

// Owns the SDL subsystems, window, context and helper objects. Open may fail halfway, so these
// start out null or zero and the destructor frees just what was made.
class SdlHost : public Host {
public:
    // Inverts the scancode table for IsKeyDown. A key with a left or right code is also listed
    // under the side-neutral code, so asking for that one finds either side.
    SdlHost() {
        for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
            const int32_t code = VirtualKeyFromScancode(scancode);
            if (code != 0) {
                scancodesOf[code].push_back(static_cast<SDL_Scancode>(scancode));
                if (const int32_t neutral = vk::SideNeutral(code)) {
                    scancodesOf[neutral].push_back(static_cast<SDL_Scancode>(scancode));
                }
            }
        }
    }

    ~SdlHost() override {
        // The cursors and the gamepad call SDL in their destructors. Left to the automatic member
        // destruction, they would do so after SDL_QuitSubSystem.
        cursors.reset();
        gamepad.reset();
        virtualPad.reset();
        windowWatch.reset();
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            // Errors about the destroyed window have to arrive while the display connection is
            // still there, so this comes before the video subsystem quits.
            SdlWindowSystem::AwaitErrors();
        }
        // Holds only the flags that started; it is 0 if InitVideo failed, and then nothing is
        // quit.
        SDL_QuitSubSystem(subsystems);
    }

    // Brings things up in order of dependence: video, controllers, window, context, capability
    // checks, GL state. On failure error holds the reason and the half-open host is left to the
    // destructor.
    bool Open(const WindowSettings& settings, std::string& error) {
        if (!InitVideo(error)) {
            return false;
        }
        subsystems = SDL_INIT_VIDEO;
        // Controllers are optional: without them the game still starts, and the gamepad reports
        // that none is connected.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            subsystems |= SDL_INIT_GAMECONTROLLER;
            virtualPad = SdlVirtualPad::FromEnvironment();
        } else {
            DebugPrint("[ Gamepad ] not available: {}\n", SDL_GetError());
        }
        // Made even without controller support, because Translate and GetGamepadState use it
        // without a null check.
        gamepad = std::make_unique<SdlGamepad>();
        cursors = std::make_unique<SdlCursors>();

        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
            error = fmt::format("cannot read the display mode: {}", SDL_GetError());
            return false;
        }

        // SDL uses these attributes when it creates the window and the context, so they must be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

        // A window the display's size at (0, 0) rather than a desktop full-screen mode, which
        // needs a window manager to take effect.
        Uint32 flags = SDL_WINDOW_OPENGL | (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
        int x = settings.x, y = settings.y;
        int width = static_cast<int>(settings.width), height = static_cast<int>(settings.height);
        if (settings.fullscreen) {
            // The requested position, size and resizable setting have no effect in full screen.
            flags |= SDL_WINDOW_BORDERLESS;
            x = y = 0;
            width = desktop.w;
            height = desktop.h;
        } else if (settings.resizable) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        window = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
        if (window == nullptr) {
            error = fmt::format("cannot create the window: {}", SDL_GetError());
            return false;
        }
        windowWatch = std::make_unique<SdlWindowSystem>(window);
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            error = fmt::format("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
            return false;
        }
        // The attributes were only requests, so the sizes really granted are read back.
        // epoxy_gl_version gives 33 for version 3.3, hence the division and remainder by 10 in the
        // message.
        int depthBits = 0, stencilBits = 0;
        SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
        SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
        if (epoxy_gl_version() < 33 || depthBits < 24 || stencilBits < 8) {
            error = fmt::format("OpenGL {}.{} with {}-bit depth and {}-bit stencil is below 3.3 with 24/8",
                                epoxy_gl_version() / 10, epoxy_gl_version() % 10, depthBits, stencilBits);
            return false;
        }
        // Textures take storage of their final shape at once; drivers of 3.3 offer it as an extension.
        if (epoxy_gl_version() < 42 && !epoxy_has_gl_extension("GL_ARB_texture_storage")) {
            error = "OpenGL without GL_ARB_texture_storage";
            return false;
        }
        const int interval = SwapIntervalFor(desktop.refresh_rate);
        if (interval > 0 && SDL_GL_SetSwapInterval(interval) != 0) {
            // A refused interval costs only vsync, so it is logged and opening goes on.
            DebugPrint("[ Window ] no vsync: {}\n", SDL_GetError());
        }

        glEnable(GL_DEPTH_TEST);
        // Lets a surface drawn again at the same depth pass, which GL's default of GL_LESS would
        // reject.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        return true;
    }

    // Passes over events that Translate turns down, so false means the queue is empty. The event
    // may have been written to even then, so it counts only after true.
    bool PollEvent(HostEvent& event) override {
        SDL_Event sdl;
        while (SDL_PollEvent(&sdl)) {
            if (Translate(sdl, event)) {
                return true;
            }
        }
        return false;
    }

    // Takes the way through SDL's queue, so events already waiting are delivered before the quit.
    void PostQuit() override {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

    ClientSize GetClientSize() const override {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    }

    bool IsKeyDown(int32_t virtualKey) override {
        // The table below has vk::Last + 1 entries, so this range check also guards its index.
        if (virtualKey < 1 || virtualKey > vk::Last) {
            return false;
        }
        // SDL refreshes button and key states as events are pumped, so the answers stand still if
        // nobody polls.
        const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
        switch (virtualKey) {
        case vk::LeftButton:
            return buttons & SDL_BUTTON_LMASK;
        case vk::RightButton:
            return buttons & SDL_BUTTON_RMASK;
        case vk::MiddleButton:
            return buttons & SDL_BUTTON_MMASK;
        case vk::XButton1:
            return buttons & SDL_BUTTON_X1MASK;
        case vk::XButton2:
            return buttons & SDL_BUTTON_X2MASK;
        default:
            break;
        }
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        // Several scancodes may share a virtual key, and one of them held is enough.
        for (SDL_Scancode scancode : scancodesOf[virtualKey]) {
            if (keys[scancode]) {
                return true;
            }
        }
        return false;
    }

    ClientPoint GetCursorPosition() override {
        // Inside the window the motion events are exact; X's cached global position only moves
        // on raw input, which synthetic pointer moves (XTest) need not produce.
        int x = 0, y = 0;
        if (SDL_GetMouseFocus() == window) {
            SDL_GetMouseState(&x, &y);
            return {x, y};
        }
        int screenX = 0, screenY = 0, windowX = 0, windowY = 0;
        SDL_GetGlobalMouseState(&screenX, &screenY);
        SDL_GetWindowPosition(window, &windowX, &windowY);
        // Relative to the window's corner, so it can be negative or beyond the client size: a
        // pointer at x 90 with the window at 100 gives -10.
        return {screenX - windowX, screenY - windowY};
    }

    uint32_t GetGamepadState(GamepadState& state) override {
        // Applied first, because Read updates the controllers and then samples them. Without a
        // virtual pad this step is skipped.
        if (virtualPad != nullptr) {
            virtualPad->Apply();
        }
        return gamepad->Read(state);
    }

    int64_t NowNanoseconds() override {
        const auto counter = static_cast<int64_t>(SDL_GetPerformanceCounter());
        const auto frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
        // Whole seconds and the remainder are scaled apart, since counter times a billion would
        // overflow 64 bits after about 9 seconds at 1 GHz. With 10 ticks a second, 25 ticks give 2
        // s plus 5/10 s, or 2,500,000,000 ns.
        return counter / frequency * kNanosecondsPerSecond +
               counter % frequency * kNanosecondsPerSecond / frequency;
    }

    // Sleeps to within a millisecond of the deadline, then spins: sleeping alone overshoots by up to 1 ms.
    void SleepUntil(int64_t deadline) override {
        for (int64_t now = NowNanoseconds(); now < deadline; now = NowNanoseconds()) {
            const int64_t remaining = deadline - now;
            // With 5.4 ms left it sleeps for 4 and measures again; at 2 ms or less it only loops.
            // The limit also keeps the delay at 1 or more. A deadline already past returns at
            // once.
            if (remaining > 2 * kNanosecondsPerMillisecond) {
                SDL_Delay(static_cast<Uint32>(remaining / kNanosecondsPerMillisecond - 1));
            }
        }
    }

    HostCursor* LoadCursorFile(const std::string& path, int size) override {
        return cursors->LoadFile(path, size);
    }
    HostCursor* WaitCursor() override { return cursors->Wait(); }
    void SetCursor(HostCursor* cursor) override { cursors->Set(cursor); }
    void ShowCursor(bool shown) override {
        // SDL is called only on a change; cursorShown starts as true because SDL shows the cursor
        // by default.
        if (shown != cursorShown) {
            SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
            cursorShown = shown;
        }
    }

    void SetViewport(int32_t x, int32_t y, uint32_t width, uint32_t height) override {
        // GL counts rows from the bottom of the client area.
        const ClientSize client = GetClientSize();
        // In a client area 600 high, y 10 with height 100 becomes 600 - 10 - 100 = 490.
        glViewport(x, static_cast<GLint>(client.height) - y - static_cast<GLint>(height),
                   static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    }

    void Clear(uint32_t argb, float depth, uint8_t stencil) override {
        // A clear is not subject to the write masks the scene left behind.
        GLboolean colorMask[4];
        GLboolean depthMask = GL_TRUE;
        GLint stencilMask = 0;
        // glClear obeys the masks, so a scene that ended with depth writes off would keep its old
        // depth values. The masks are saved here, opened for the clear and put back afterwards.
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        // Alpha sits in the top byte: 0xFF336699 clears to red 0x33, green 0x66 and blue 0x99 with
        // alpha 1.
        glClearColor(static_cast<float>(argb >> 16 & 0xFF) / 255.0f,
                     static_cast<float>(argb >> 8 & 0xFF) / 255.0f, static_cast<float>(argb & 0xFF) / 255.0f,
                     static_cast<float>(argb >> 24 & 0xFF) / 255.0f);
        glClearDepth(depth);
        glClearStencil(stencil);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        glDepthMask(depthMask);
        glStencilMask(static_cast<GLuint>(stencilMask));
    }

    bool BeginScene() override { return true; }
    void EndScene() override {}
    void Present() override {
        if (capture) {
            // Read before the swap, which leaves the back buffer undefined. The exchange empties
            // capture before the receiver runs, so it fires once and may itself ask for the next
            // frame.
            std::exchange(capture, nullptr)(ReadClientArea());
        }
        SDL_GL_SwapWindow(window);
    }

    // Holds a single request: a second call before Present replaces the first.
    void CaptureNextFrame(std::function<void(const Image& picture)> receive) override {
        capture = std::move(receive);
    }

private:
    // Only a real display will do: left to itself SDL falls back to an invisible off-screen window.
    // A driver named in SDL_VIDEODRIVER is taken as it is.
    static bool InitVideo(std::string& error) {
        // The executable's own icon for the window where the system keeps icons in the executable.
        SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON, "1");
        if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                return true;
            }
        } else {
            for (const char* driver : SdlWindowSystem::VideoDrivers()) {
                // Limits the attempts that follow to this one driver, in the order VideoDrivers
                // gives.
                SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
                // Opening the display again soon after a previous window closed fails now and then
                // (tests open many windows); another attempt succeeds.
                for (int attempt = 0; attempt < 3; ++attempt) {
                    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                        return true;
                    }
                }
            }
        }
        // The reason is that of the last attempt; earlier ones are not kept.
        error = fmt::format("cannot open the display: {}", SDL_GetError());
        return false;
    }

    // Turns one SDL event into a HostEvent and returns whether PollEvent should hand it out.
    bool Translate(const SDL_Event& sdl, HostEvent& event) {
        switch (sdl.type) {
        case SDL_QUIT:
            event = {HostEventType::Quit, 0};
            return true;
        case SDL_SYSWMEVENT:
            event = {HostEventType::Quit, 0};
            // The destruction of the game window counts as a quit; other system messages are
            // dropped.
            return windowWatch->IsWindowDestroyed(sdl);
        case SDL_WINDOWEVENT:
            if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                event = {HostEventType::FocusGained, 0};
                return true;
            }
            if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                event = {HostEventType::FocusLost, 0};
                return true;
            }
            if (sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                event = {HostEventType::Resized, 0};
                return true;
            }
            return false;
        case SDL_MOUSEWHEEL: {
            float notches = sdl.wheel.preciseY;
            // SDL marks reversed scrolling with this flag, so the sign is turned back.
            if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            if (notches == 0.0f) {
                return false;
            }
            // One notch gives 120 and half a notch 60; a purely horizontal scroll has no vertical
            // part and was dropped above.
            event = {HostEventType::MouseWheel, static_cast<int32_t>(std::lround(notches * 120.0f))};
            return true;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key gives one KeyPressed.
            if (sdl.key.repeat != 0) {
                return false;
            }
            event = {HostEventType::KeyPressed, VirtualKeyFromScancode(sdl.key.keysym.scancode)};
            return event.value != 0;
        case SDL_MOUSEBUTTONDOWN:
            event = {HostEventType::KeyPressed, VirtualKeyFromMouseButton(sdl.button.button)};
            return event.value != 0;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            // Dealt with on the spot, so the caller does not see controller changes as events.
            gamepad->HandleEvent(sdl);
            return false;
        default:
            return false;
        }
    }

    // The back buffer as drawn, opaque, rows from the top.
    Image ReadClientArea() const {
        const ClientSize client = GetClientSize();
        Image picture(client.width, client.height);
        // What the window shows is the default framebuffer's back buffer, whatever else is bound.
        GLint readFramebuffer = 0;
        // Saved and bound again after the read, so a capture leaves the renderer's read binding as
        // it was.
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // BGRA as 8-8-8-8 reversed is one 0xAARRGGBB value per texel; GL's rows start at the bottom.
        glReadPixels(0, 0, static_cast<GLsizei>(client.width), static_cast<GLsizei>(client.height), GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, picture.texels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
        // Swaps rows from the outside in: of 5 rows, 0 and 4, then 1 and 3 change places, and row
        // 2 stays.
        for (uint32_t y = 0; y < client.height / 2; ++y) {
            std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + client.width,
                             &picture.At(0, client.height - 1 - y));
        }
        // The alpha left in the back buffer depends on blending, so it is overwritten with 255.
        for (uint32_t& texel : picture.texels) {
            texel |= 0xFF000000u;
        }
        return picture;
    }

    Uint32 subsystems = 0;
    // The receiver waiting for the next presented frame, empty when there is none.
    std::function<void(const Image&)> capture;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SdlWindowSystem> windowWatch;
    std::unique_ptr<SdlGamepad> gamepad;
    std::unique_ptr<SdlVirtualPad> virtualPad;
    std::unique_ptr<SdlCursors> cursors;
    bool cursorShown = true;
    // The scancodes that count as each virtual key, indexed by its code and filled once in the
    // constructor.
    std::array<std::vector<SDL_Scancode>, vk::Last + 1> scancodesOf;
};

} // namespace

// Returns the opened host, or null with the reason in error. A host that failed to open is
// destroyed on return, which frees what Open had acquired.
std::unique_ptr<Host> CreateSdlHost(const WindowSettings& settings, std::string& error) {
    auto host = std::make_unique<SdlHost>();
    if (!host->Open(settings, error)) {
        return nullptr;
    }
    return host;
}
