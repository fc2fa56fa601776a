#pragma once
#include "platform/GpuDevice.h"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

// A texture whose file is read on a worker thread, so that frames keep coming while a large
// picture decodes; it reaches the GPU on the main thread. Made, asked and destroyed on the main
// thread only.
class BackgroundTexture {
public:
    // Begins reading the file, resampled to width × height (0 keeps the file's size on that axis).
    BackgroundTexture(std::string path, uint32_t width, uint32_t height);
    // Waits for the worker if it is still reading.
    ~BackgroundTexture();
    BackgroundTexture(const BackgroundTexture&) = delete;
    BackgroundTexture& operator=(const BackgroundTexture&) = delete;

    // Whether the worker has finished; never waits.
    bool Ready() const;
    // Whether the picture has been read and handed to the GPU (or found missing).
    bool Uploaded() const;
    // Until the worker has finished.
    void Wait() const;
    // The texture, uploaded the first time it is asked for once ready; null while the worker reads
    // and when the file cannot be read.
    std::shared_ptr<GpuTexture> Texture();

private:
    std::future<std::optional<TextureData>> reading;
    std::shared_ptr<GpuTexture> texture;
};

// Waits until every background texture in existence has been read, and uploads them: their next
// Texture() has it at no cost. On the main thread.
void WaitForBackgroundTextures();
