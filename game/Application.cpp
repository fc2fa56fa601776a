#include "game/Application.h"

#include "audio/Sound.h"
#include "base/Debug.h"
#include "engine/ExitSave.h"
#include "engine/FrameStats.h"
#include "engine/FrameTiming.h"
#include "engine/RunGame.h"
#include "engine/Window.h"
#include "game/Game.h"
#include "platform/ExecutableFolder.h"
#include "platform/GpuDevice.h"
#include "platform/ProcessMemory.h"
#include "platform/SdlHost.h"
#include "platform/gl/GlDevice.h"
#include "render/Meshes.h"
#include "storage/VC_Obj.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Start-up failures end the program with one line on standard error and a non-zero code.
int Fail(std::string reason) {
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    DebugPrint("PIBO: {}\n", reason);
    return 1;
}

} // namespace

int RunApplication() {
    const int64_t programStart = SteadyNanoseconds();
    std::string error;
    if (!EnterExecutableFolder(error)) {
        return Fail(error);
    }
    Window window;
    WindowSettings settings;
    settings.fullscreen = window.fullscreen;
    settings.x = window.x;
    settings.y = window.y;
    settings.width = window.width;
    settings.height = window.height;
    std::unique_ptr<Host> host = CreateSdlHost(settings, error);
    if (host == nullptr) {
        return Fail(error);
    }
    std::unique_ptr<GpuDevice> device = CreateGlDevice();
    SetDevice(device.get());
    auto meshes = std::make_unique<Meshes>();
    meshes->BuildBoxMesh();

    // PIBO_FRAME_STATS asks for the start-up times, a frame-rate line on standard error every second
    // and the peak memory at exit.
    const bool reportFrames = std::getenv("PIBO_FRAME_STATS") != nullptr;
    FrameStats stats(programStart);
    // Every record container writes its file at exit, in the order the containers were made.
    AddExitSave([] { WriteAllContainers(); });
    const int exitCode = RunGame(*host, window, reportFrames ? &stats : nullptr, [] {
        auto sound = std::make_unique<Sound>();
        sound->Init();
        new Game(std::move(sound));
    });
    if (reportFrames) {
        DebugPrint("[ Memory ] peak resident {:.1f} MiB\n", double(PeakResidentBytes()) / (1024.0 * 1024.0));
    }

    // What the objects drew with goes after them, the window last.
    meshes.reset();
    SetDevice(nullptr);
    device.reset();
    host.reset();
    return exitCode;
}
