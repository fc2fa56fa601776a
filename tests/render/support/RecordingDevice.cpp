/*
 * A device that draws nothing and remembers everything submitted, so tests can check draw calls
 * without a GPU. Buffers and textures keep their contents in memory, and programs get uniform
 * locations from a scan of their source text. Submit joins the call with the uniforms, samplers,
 * material, states and render target current at that moment. Uniform values stay with the program
 * from one draw to the next, as in OpenGL.
 */
#include "render/support/RecordingDevice.h"

#include <algorithm>
#include <cstring>
#include <regex>

namespace {

class RecordingVertexBuffer : public GpuVertexBuffer {
public:
    using GpuVertexBuffer::GpuVertexBuffer;

private:
    // Nothing to send: the contents stay in the base class, where tests can read them.
    void Upload(uint32_t, uint32_t) override {}
};

class RecordingIndexBuffer : public GpuIndexBuffer {
public:
    using GpuIndexBuffer::GpuIndexBuffer;

private:
    void Upload(uint32_t, uint32_t) override {}
};

// Takes the name from plain declarations such as "uniform vec4 mulColor;". Arrays and several
// names in one declaration do not match. The next free number is the map's size, and emplace keeps
// an existing entry, so a uniform declared in both shaders has one location and leaves no gap.
void CollectUniforms(const std::string& source, std::map<std::string, int32_t>& locations) {
    static const std::regex declaration(R"(uniform\s+\w+\s+(\w+)\s*;)");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), declaration);
         it != std::sregex_iterator(); ++it) {
        locations.emplace((*it)[1].str(), int32_t(locations.size()));
    }
}

} // namespace

RecordingProgram::RecordingProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    CollectUniforms(vertexSource, locations);
    CollectUniforms(fragmentSource, locations);
}

int32_t RecordingProgram::UniformLocation(const std::string& name) const {
    const auto found = locations.find(name);
    // -1 for an unknown name, as OpenGL answers.
    return found == locations.end() ? -1 : found->second;
}

// Resolves the draw's range to the vertex numbers it would fetch. Without an index buffer these
// are the range itself.
std::vector<uint32_t> RecordedDraw::VertexIndices() const {
    std::vector<uint32_t> result;
    for (uint32_t i = first; i < first + count; ++i) {
        if (indices == nullptr) {
            result.push_back(i);
            continue;
        }
        // Must start at zero, since a 16-bit index fills only the two lower bytes.
        uint32_t index = 0;
        std::memcpy(&index, indices->Contents().data() + size_t(i) * indices->IndexSize(),
                    indices->IndexSize());
        // Added as signed 64-bit, so a negative base works: index 5 with base -2 gives vertex 3.
        result.push_back(uint32_t(int64_t(index) + baseVertex));
    }
    return result;
}

// Size and level count come from the first face, which must therefore have at least one level. The
// texture keeps its own copy of the texels.
RecordingTexture::RecordingTexture(const TextureData& data)
    : GpuTexture(data.type, data.faces[0][0].width, data.faces[0][0].height, uint32_t(data.faces[0].size()),
                 false),
      data(data) {}

RecordingTexture::RecordingTexture(uint32_t width, uint32_t height)
    : GpuTexture(TextureType::Texture2D, width, height, 1, true), data{TextureType::Texture2D,
                                                                       {{Image(width, height)}}} {}

void RecordingTexture::UploadDynamic(const Image& texels) {
    data.faces[0][0] = texels;
}

std::shared_ptr<GpuVertexBuffer> RecordingDevice::CreateVertexBuffer(uint32_t size) {
    return std::make_shared<RecordingVertexBuffer>(size);
}

std::shared_ptr<GpuIndexBuffer> RecordingDevice::CreateIndexBuffer(uint32_t size, IndexFormat format) {
    return std::make_shared<RecordingIndexBuffer>(size, format);
}

std::shared_ptr<GpuTexture> RecordingDevice::CreateTexture(const TextureData& data) {
    // Checked first because the texture's constructor reads the first level of the first face
    // without looking.
    if (!ValidTextureData(data)) {
        return nullptr;
    }
    return std::make_shared<RecordingTexture>(data);
}

std::shared_ptr<GpuTexture> RecordingDevice::CreateDynamicTexture(uint32_t width, uint32_t height) {
    return std::make_shared<RecordingTexture>(width, height);
}

std::unique_ptr<GpuProgram> RecordingDevice::CreateProgram(const std::string& vertexSource,
                                                           const std::string& fragmentSource, std::string&) {
    // Counts each creation, so a test can tell whether programs are reused. The error text is left
    // alone, as creation does not fail here.
    ++programsCreated;
    return std::make_unique<RecordingProgram>(vertexSource, fragmentSource);
}

std::shared_ptr<GpuTexture> RecordingDevice::CreateCubeRenderTarget(uint32_t size) {
    if (size == 0) {
        return nullptr;
    }
    TextureData data{TextureType::Cube, {}};
    data.faces.assign(6, {Image(size, size)});
    auto cube = std::make_shared<RecordingTexture>(data);
    // Remembers the address only, to recognise the cube in SetRenderTarget; the caller owns the
    // texture.
    cubeTargets.push_back(cube.get());
    return cube;
}

bool RecordingDevice::SetRenderTarget(GpuTexture* cube, uint32_t toFace) {
    // Accepts null, which leads back to the screen with face 0, or a cube made by
    // CreateCubeRenderTarget with a face from 0 to 5. A refused call, such as one for face 6,
    // leaves the current target as it was.
    const bool made = std::find(cubeTargets.begin(), cubeTargets.end(), cube) != cubeTargets.end();
    if (cube != nullptr && (!made || toFace >= 6)) {
        return false;
    }
    target = cube;
    face = cube != nullptr ? toFace : 0;
    return true;
}

bool RecordingDevice::Submit(const DrawCall& call) {
    auto* program = static_cast<RecordingProgram*>(call.program);
    // Values set since the last draw overwrite the older ones; the rest remain. A colour set once
    // therefore shows up in the later draws of this program too.
    for (const auto& [location, value] : program->TakePending()) {
        program->uploaded[location] = value;
    }
    RecordedDraw draw{
        call.type,  program,    call.vertices, call.stride,   call.format, call.indices, call.baseVertex,
        call.first, call.count, call.texture0, GetMaterial(), states,      {},           {},
        target,     face};
    // Turns locations back into names for the tests. A uniform that was never set is absent from
    // the map instead of appearing as zero.
    for (const auto& [name, location] : program->locations) {
        if (const auto found = program->uploaded.find(location); found != program->uploaded.end()) {
            draw.uniforms[name] = found->second;
        }
        if (const auto found = program->Textures().find(location); found != program->Textures().end()) {
            // A texture released before the draw is recorded as null. The recorded pointer does
            // not keep a texture alive, so it can be followed only while someone else owns it.
            draw.samplers[name] = found->second.lock().get();
        }
    }
    draws.push_back(std::move(draw));
    return true;
}
