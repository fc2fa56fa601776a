#include "render/TextureLoader.h"

#include "base/Utf8Path.h"
#include "render/DdsFile.h"
#include "render/ImageFilter.h"

#include <bit>
#include <fstream>

namespace {

bool IsDds(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::string_view(magic, 4) == "DDS ";
}

// The file's levels when they form a full chain at the wanted size, else a chain built from the
// largest picture. Pictures move rather than copy: a large one costs its size again in fresh memory.
std::vector<Image> Levels(std::vector<Image> fileLevels, uint32_t width, uint32_t height) {
    Image& top = fileLevels.front();
    width = width == 0 ? top.width : width;
    height = height == 0 ? top.height : height;
    if (top.width != width || top.height != height) {
        return BuildMipChain(ResizeImage(top, width, height));
    }
    const size_t fullChain = size_t(std::bit_width(std::max(width, height)));
    return fileLevels.size() == fullChain ? std::move(fileLevels) : BuildMipChain(std::move(top));
}

std::optional<std::vector<std::vector<Image>>> ReadFaces(const std::string& path, bool& cube) {
    cube = false;
    if (IsDds(path)) {
        std::string error;
        std::optional<DdsFile> dds = LoadDdsFile(path, error);
        if (!dds) {
            return std::nullopt;
        }
        cube = dds->cube;
        return std::move(dds->faces);
    }
    std::optional<Image> image = LoadImageFile(path);
    if (!image) {
        return std::nullopt;
    }
    // Not a braced list: that would copy the picture.
    std::vector<std::vector<Image>> faces(1);
    faces.front().push_back(std::move(*image));
    return faces;
}

} // namespace

std::optional<TextureData> ReadTextureFile(const std::string& path, uint32_t width, uint32_t height) {
    bool cube = false;
    auto faces = ReadFaces(path, cube);
    if (!faces) {
        return std::nullopt;
    }
    // A cube file read as a plain texture shows its first face.
    TextureData data{TextureType::Texture2D, {}};
    data.faces.push_back(Levels(std::move(faces->front()), width, height));
    return data;
}

std::shared_ptr<GpuTexture> CreateTextureFromFileEx(const std::string& path, uint32_t width,
                                                    uint32_t height) {
    const std::optional<TextureData> data = ReadTextureFile(path, width, height);
    return data ? GetDevice().CreateTexture(*data) : nullptr;
}

std::shared_ptr<GpuTexture> CreateTextureFromFile(const std::string& path) {
    return CreateTextureFromFileEx(path, 0, 0);
}

std::shared_ptr<GpuTexture> CreateCubeTextureFromFile(const std::string& path) {
    bool cube = false;
    auto faces = ReadFaces(path, cube);
    if (!faces || !cube) {
        return nullptr;
    }
    TextureData data{TextureType::Cube, {}};
    for (auto& face : *faces) {
        data.faces.push_back(Levels(std::move(face), 0, 0));
    }
    return GetDevice().CreateTexture(data);
}
