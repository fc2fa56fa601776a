#pragma once
// A device without a GPU: resources are plain memory, programs always build, and every draw is
// written down with the state it would have used.
#include "platform/GpuDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class RecordingProgram : public GpuProgram {
public:
    // Knows the uniforms the sources declare, as a compiler would.
    RecordingProgram(const std::string& vertexSource, const std::string& fragmentSource);
    int32_t UniformLocation(const std::string& name) const override;
    std::map<std::string, int32_t> locations;
    // Values uploaded by draws so far, by location.
    std::map<int32_t, Uniform> uploaded;
};

struct RecordedDraw {
    PrimitiveType type;
    RecordingProgram* program;
    const GpuVertexBuffer* vertices;
    uint32_t stride;
    VertexFormat format;
    const GpuIndexBuffer* indices;
    int32_t baseVertex;
    uint32_t first;
    uint32_t count;
    GpuTexture* texture0;
    Material material;
    RenderStates states;
    // Uniform values as the program held them at this draw, by name.
    std::map<std::string, GpuProgram::Uniform> uniforms;
    std::map<std::string, GpuTexture*> samplers;
    GpuTexture* target; // the cube render target drawn into, null for the screen
    uint32_t face;
    // The vertex indices the draw reads (base vertex applied).
    std::vector<uint32_t> VertexIndices() const;
};

class RecordingBuffer;

class RecordingTexture : public GpuTexture {
public:
    RecordingTexture(const TextureData& data);
    RecordingTexture(uint32_t width, uint32_t height);
    TextureData data; // what it was created from, or the last unlocked texels
private:
    void UploadDynamic(const Image& texels) override;
};

class RecordingDevice : public GpuDevice {
public:
    void ClearStencil(uint8_t value) override { stencilClears.push_back(value); }
    void ClearColorAndDepth(uint32_t argb, float) override { colorClears.push_back({target, argb}); }
    std::shared_ptr<GpuTexture> CreateCubeRenderTarget(uint32_t size) override;
    bool SetRenderTarget(GpuTexture* cube, uint32_t face) override;
    std::shared_ptr<GpuVertexBuffer> CreateVertexBuffer(uint32_t size) override;
    std::shared_ptr<GpuIndexBuffer> CreateIndexBuffer(uint32_t size, IndexFormat format) override;
    std::shared_ptr<GpuTexture> CreateTexture(const TextureData& data) override;
    std::shared_ptr<GpuTexture> CreateDynamicTexture(uint32_t width, uint32_t height) override;
    std::unique_ptr<GpuProgram> CreateProgram(const std::string& vertexSource,
                                              const std::string& fragmentSource, std::string& log) override;

    std::vector<RecordedDraw> draws;
    std::vector<uint8_t> stencilClears;
    std::vector<std::pair<GpuTexture*, uint32_t>> colorClears; // target, colour
    std::vector<GpuTexture*> cubeTargets;                      // made so far
    GpuTexture* target = nullptr;
    uint32_t face = 0;
    int programsCreated = 0;

protected:
    bool Submit(const DrawCall& call) override;
};

// Installs a fresh recording device for one test and removes it afterwards.
class ScopedRecordingDevice {
public:
    ScopedRecordingDevice() { SetDevice(&device); }
    ~ScopedRecordingDevice() { SetDevice(nullptr); }
    RecordingDevice device;
};
