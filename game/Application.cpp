/*
 * Takes the program from its arguments to its exit code. The command line decides between a
 * printed answer and play; for play the folders come first, since the settings lie beside the save
 * and the catalogues in the data folder, then the language, the window, the device and the meshes.
 * RunGame holds control until play ends, with the Game created in the callback given to it, and
 * the drawing resources are then released in reverse.
 */
#include "game/Application.h"

#include "audio/Sound.h"
#include "base/Debug.h"
#include "base/Utf8Path.h"
#include "engine/ExitSave.h"
#include "engine/FrameStats.h"
#include "engine/FrameTiming.h"
#include "engine/MessageLoop.h"
#include "engine/RunGame.h"
#include "engine/Window.h"
#include "game/CommandLine.h"
#include "game/Game.h"
#include "game/GameFolders.h"
#include "game/Screenshot.h"
#include "game/StartLanguage.h"
#include "platform/AtomicFile.h"
#include "platform/ExecutableFolder.h"
#include "platform/GpuDevice.h"
#include "platform/ProcessMemory.h"
#include "platform/ProgramArguments.h"
#include "platform/SdlHost.h"
#include "platform/UserLanguage.h"
#include "platform/VirtualKey.h"
#include "platform/gl/GlDevice.h"
#include "render/Meshes.h"
#include "storage/Settings.h"
#include "storage/VC_Obj.h"
#include "ui/Translation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr int32_t kScreenshotKey = vk::F1 + 11; // F12

// Start-up failures end the program with one line on standard error and a non-zero code.
int Fail(std::string reason) {
    // A reason of several lines is joined with spaces, which keeps the output to one line.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    DebugPrint("PIBO: {}\n", reason);
    return 1;
}

// For mistakes the player can correct on the command line: the usage follows the reason, and the
// code differs from Fail's 1.
int FailUsage(std::string_view program, const std::string& reason) {
    std::fputs(fmt::format("{}: {}\n{}", program, reason, Usage(program)).c_str(), stderr);
    return kUsageExitCode;
}

// The data folder becomes the working directory; the save goes where the game may write.
bool SettleFolders(const CommandLine& commandLine, std::string& saveFile, std::string& error) {
    const std::filesystem::path executableFolder = ExecutableFolder(error);
    if (executableFolder.empty()) {
        return false;
    }
    const auto folders =
        LocateGameFolders(executableFolder, commandLine.dataFolder, ProcessEnvironment, error);
    if (!folders || !EnterFolder(folders->data, error)) {
        return false;
    }
    if (folders->savesPerUser) {
        CreateFolderOnFirstWrite(Utf8Text(folders->saves));
    }
    // Having no folder to save in is not an error: saveFile is then empty and start-up goes on.
    saveFile = folders->saves.empty() ? std::string() : Utf8Text(folders->saves / saveFileName);
    return true;
}

// The catalogues are read from the data folder, so this follows SettleFolders.
bool ChooseLanguage(const CommandLine& commandLine, const std::string& saveFile, std::string& language,
                    std::string& error) {
    // The settings lie beside the save, so saveFile must be settled before this.
    const Settings settings = LoadSettings(FileBesideSave(saveFile, settingsFileName));
    const std::optional<std::string> chosen =
        StartLanguage(commandLine.language, settings.language, UserLanguagePreference(ProcessEnvironment),
                      AvailableLanguageCodes(), error);
    language = chosen.value_or(std::string());
    return chosen.has_value();
}

} // namespace

int RunApplication(int argc, char** argv) {
    // Taken first, so that the start-up times include all the work below.
    const int64_t programStart = SteadyNanoseconds();
    ConnectToConsole();
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    // Only the file name is shown: a first argument of games/pibo gives pibo.
    const std::string program = arguments.empty() ? "pibo" : Utf8Text(Utf8Path(arguments.front()).filename());
    const CommandLine commandLine = ParseCommandLine(arguments);
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(Usage(program).c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Fail:
        return FailUsage(program, commandLine.error);
    case CommandLine::Action::Play:
        break;
    }

    std::string error;
    std::string saveFile;
    if (!SettleFolders(commandLine, saveFile, error)) {
        // A folder named with --data is the player's to correct and gives 2 with the usage; a
        // failure without it gives 1.
        return commandLine.dataFolder ? FailUsage(program, error) : Fail(error);
    }
    std::string language;
    if (!ChooseLanguage(commandLine, saveFile, language, error)) {
        return FailUsage(program, error);
    }
    ShowLanguage(language);
    Window window;
    window.fullscreen = !commandLine.windowed;
    window.width = commandLine.width;
    window.height = commandLine.height;
    WindowSettings settings;
    settings.fullscreen = window.fullscreen;
    settings.resizable = commandLine.windowed;
    settings.x = window.x;
    settings.y = window.y;
    settings.width = window.width;
    settings.height = window.height;
    std::unique_ptr<Host> host = CreateSdlHost(settings, error);
    if (host == nullptr) {
        return Fail(error);
    }
    // Made after the host, which brings the window and its context, and registered before the
    // meshes are built.
    std::unique_ptr<GpuDevice> device = CreateGlDevice();
    SetDevice(device.get());
    auto meshes = std::make_unique<Meshes>();
    meshes->BuildBoxMesh();

    // PIBO_FRAME_STATS asks for the start-up times, a frame-rate line on standard error every second
    // and the peak memory at exit.
    const bool reportFrames = std::getenv("PIBO_FRAME_STATS") != nullptr;
    // Built in any case, but handed to RunGame only when the variable is set, even to an empty
    // value.
    FrameStats stats(programStart);
    // Every record container writes its file at exit, in the order the containers were made.
    AddExitSave([] { WriteAllContainers(); });
    SetKeyPressListener([](int32_t key) {
        if (key == kScreenshotKey) {
            TakeScreenshot();
        }
    });
    // The callback can hold saveFile by reference because saveFile outlives RunGame. It sets
    // savePath after construction, so the Game constructor cannot use the path.
    const int exitCode = RunGame(*host, window, reportFrames ? &stats : nullptr, [&saveFile] {
        auto sound = std::make_unique<Sound>();
        sound->Init();
        (new Game(std::move(sound)))->savePath = saveFile;
    });
    SetKeyPressListener(nullptr);
    // WriteAllContainers, registered above for the exit, needs the containers, so they go only
    // after RunGame has returned.
    DestroyAllContainers();
    if (reportFrames) {
        DebugPrint("[ Memory ] peak resident {:.1f} MiB\n", double(PeakResidentBytes()) / (1024.0 * 1024.0));
    }

    // What the objects drew with goes after them, the window last.
    meshes.reset();
    // The registered pointer is cleared before the device it points to is freed.
    SetDevice(nullptr);
    device.reset();
    host.reset();
    return exitCode;
}
