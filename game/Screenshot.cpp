/*
 * Saves the next frame as a PNG in the player's pictures folder. TakeScreenshot settles the folder
 * and asks the host for the frame; SavePicture later makes the folder, picks a free name and
 * writes. Failures end in a debug line, not an exception.
 */
#include "game/Screenshot.h"

#include "audio/Sound.h"
#include "base/Debug.h"
#include "base/Utf8Path.h"
#include "platform/Host.h"
#include "platform/LocalTime.h"
#include "platform/PngFile.h"

#include <fmt/format.h>

namespace {

void SavePicture(const Image& picture, const std::filesystem::path& folder) {
    std::error_code failure;
    // A folder that already exists is no error, so this can run for each picture.
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        DebugPrint("[ Screenshot ] cannot make {}: {}\n", Utf8Text(folder), failure.message());
        return;
    }
    const std::filesystem::path path = UnusedScreenshotPath(folder, LocalTime(std::time(nullptr)));
    std::string error;
    if (!SavePngFile(picture, Utf8Text(path), error)) {
        DebugPrint("[ Screenshot ] cannot write {}: {}\n", Utf8Text(path), error);
        return;
    }
    DebugPrint("[ Screenshot ] {}\n", Utf8Text(path));
    if (Sound::Instance != nullptr) {
        // The sound confirms a written file; a failed save stays silent.
        Sound::Instance->PlaySE(Sound::kSelectEffect);
    }
}

} // namespace

std::string ScreenshotFileName(const std::tm& localTime) {
    // `tm_year` counts from 1900 and `tm_mon` from 0, so 100 and 0 give "200001". Padding with
    // zeros makes the names sort by time.
    return fmt::format("pibo-{:04}{:02}{:02}-{:02}{:02}{:02}.png", localTime.tm_year + 1900,
                       localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                       localTime.tm_sec);
}

std::optional<std::filesystem::path> ScreenshotFolder(const EnvironmentLookup& environment) {
    if (auto pictures = PicturesFolder(environment)) {
        return *pictures / "pibo";
    }
    return std::nullopt;
}

std::filesystem::path UnusedScreenshotPath(const std::filesystem::path& folder, const std::tm& localTime) {
    const std::filesystem::path first = folder / ScreenshotFileName(localTime);
    std::filesystem::path path = first;
    std::error_code ignored;
    // Names go down to the second, so a second picture within it gets "-2" and a third "-3". If
    // the check itself fails it answers false and the loop ends.
    for (int copy = 2; std::filesystem::exists(path, ignored); ++copy) {
        path = folder / fmt::format("{}-{}.png", Utf8Text(first.stem()), copy);
    }
    return path;
}

void TakeScreenshot(const EnvironmentLookup& environment) {
    const auto folder = ScreenshotFolder(environment);
    if (!folder) {
        DebugPrint("[ Screenshot ] no home folder to save into\n");
        return;
    }
    // The folder is copied into the callback, which may run after this function has returned.
    GetHost().CaptureNextFrame([folder = *folder](const Image& picture) { SavePicture(picture, folder); });
}
