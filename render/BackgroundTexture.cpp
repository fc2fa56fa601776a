/*
 * Decodes a picture on a worker thread and creates its texture in the first Texture() call after
 * the worker is done. The future carries the state: it is valid until Texture() takes the result,
 * and invalid from then on.
 */
#include "render/BackgroundTexture.h"

#include "base/Utf8Path.h"
#include "platform/Image.h"
#include "render/TextureLoader.h"

#include <chrono>
#include <filesystem>
#include <vector>

namespace {

// Holds plain pointers without ownership; constructor and destructor keep it matched to the
// existing objects.
std::vector<BackgroundTexture*>& Living() {
    static std::vector<BackgroundTexture*> living;
    return living;
}

} // namespace

BackgroundTexture::BackgroundTexture(std::string path, uint32_t width, uint32_t height)
    // Resolved now: the worker may open the file after the working folder has changed.
    : reading(std::async(std::launch::async,
                         [path = Utf8Text(std::filesystem::absolute(Utf8Path(path))), width, height] {
                             LowerThreadPriority();
                             std::optional<TextureData> data = ReadTextureFile(path, width, height);
                             ReleaseImageLoadingThreadState();
                             return data;
                         })) {
    Living().push_back(this);
}

// The wait for a running worker comes after this body, when the future from std::async is
// destroyed.
BackgroundTexture::~BackgroundTexture() {
    std::erase(Living(), this);
}

bool BackgroundTexture::Ready() const {
    return !reading.valid() || reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void BackgroundTexture::Wait() const {
    if (reading.valid()) {
        reading.wait();
    }
}

bool BackgroundTexture::Uploaded() const {
    return !reading.valid();
}

std::shared_ptr<GpuTexture> BackgroundTexture::Texture() {
    if (reading.valid() && Ready()) {
        // get() invalidates the future, so a failed read is not retried and later calls return the
        // stored null.
        const std::optional<TextureData> data = reading.get();
        texture = data ? GetDevice().CreateTexture(*data) : nullptr;
    }
    return texture;
}

void WaitForBackgroundTextures() {
    for (BackgroundTexture* texture : Living()) {
        // Without this wait Texture() would return null for a picture still being read.
        texture->Wait();
        texture->Texture();
    }
}
