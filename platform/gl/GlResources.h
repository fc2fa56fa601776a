#pragma once
// OpenGL objects behind the device's resources. Each keeps a token that says whether its device
// (and so the context) is still there, and only then deletes its GL name.
#include "platform/GpuDevice.h"

#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using DeviceToken = std::shared_ptr<const bool>;

class GlVertexBuffer final : public GpuVertexBuffer {
public:
    GlVertexBuffer(uint32_t size, DeviceToken token);
    ~GlVertexBuffer() override;
    const GLuint name;

private:
    void Upload(uint32_t offset, uint32_t size) override;
    DeviceToken token;
};

class GlIndexBuffer final : public GpuIndexBuffer {
public:
    GlIndexBuffer(uint32_t size, IndexFormat format, DeviceToken token);
    ~GlIndexBuffer() override;
    const GLuint name;

private:
    void Upload(uint32_t offset, uint32_t size) override;
    DeviceToken token;
};

class GlTexture final : public GpuTexture {
public:
    // Uploads every face and level of data (or, when dynamic, one empty level).
    GlTexture(const TextureData& data, DeviceToken token);
    GlTexture(uint32_t width, uint32_t height, DeviceToken token); // dynamic
    struct CubeTarget {};
    GlTexture(uint32_t size, CubeTarget, DeviceToken token); // a cube render target
    ~GlTexture() override;

    GLenum Target() const { return Type() == TextureType::Cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }
    // Binds to the active unit with the sampling the device's states ask for.
    void Bind(MipFilter mipFilter, float lodBias);
    const GLuint name;
    // A cube render target's framebuffer, 0 for other textures; its depth buffer goes with it.
    GLuint framebuffer = 0;

private:
    void UploadDynamic(const Image& texels) override;
    DeviceToken token;
    GLuint depthBuffer = 0;
    MipFilter appliedFilter = MipFilter::None;
    float appliedBias = 0.0f;
};

class GlProgram final : public GpuProgram {
public:
    GlProgram(GLuint name, DeviceToken token);
    ~GlProgram() override;
    int32_t UniformLocation(const std::string& name) const override;

    struct Sampler {
        int32_t location;
        GLint unit;
        TextureType type;
    };
    const GLuint name;
    std::vector<Sampler> samplers;
    int32_t texture0Location = -1;
    int32_t materialLocations[5] = {-1, -1, -1, -1, -1}; // diffuse, ambient, specular, emissive, power

private:
    std::unordered_map<std::string, int32_t> locations;
    DeviceToken token;
};

// Builds the program, or returns 0 with the compiler's or linker's messages in log.
GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& log);
