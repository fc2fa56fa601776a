/*
 * Creates, fills and deletes the OpenGL buffers, textures and programs behind the device's
 * resources. The constructors need a current context, since they create storage or read the linked
 * program at once. Later uploads and the destructors first check the shared token and do nothing
 * once the device is gone. Textures and programs also keep what the device needs for drawing: the
 * sampling last set, sampler units and uniform locations.
 */
#include "platform/gl/GlResources.h"

#include "platform/ShaderInterface.h"

#include <cstring>

namespace {

GLuint NewBuffer(uint32_t size) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    // GL_COPY_WRITE_BUFFER has no part in drawing, so neither the vertex buffer binding nor the
    // index buffer held by the vertex array is disturbed.
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    // Only reserves the storage; its contents are undefined until an upload.
    glBufferData(GL_COPY_WRITE_BUFFER, size, nullptr, GL_STATIC_DRAW);
    return name;
}

void UploadBuffer(GLuint name, const GpuBuffer& buffer, uint32_t offset, uint32_t size) {
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    // The same offset is used in the buffer's own contents and in the OpenGL buffer, so a changed
    // range lands in its matching place. The range must lie within the size given at creation.
    glBufferSubData(GL_COPY_WRITE_BUFFER, offset, size, buffer.Contents().data() + offset);
}

GLuint NewTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

// A8R8G8B8 as one 32-bit value per texel is BGRA in memory on a little-endian machine.
void UploadLevel(GLenum target, GLint level, const Image& image) {
    // Fills a level whose storage already exists. The texel 0x80FF0000, half-transparent red, lies
    // in memory as 00 00 FF 80.
    glTexSubImage2D(target, level, 0, 0, GLsizei(image.width), GLsizei(image.height), GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, image.texels.data());
}

GLenum MinFilter(MipFilter filter, uint32_t levels) {
    // With one level there is nothing to choose between, so the mip filter is ignored.
    if (levels <= 1) {
        return GL_LINEAR;
    }
    switch (filter) {
    case MipFilter::None:
        return GL_LINEAR;
    case MipFilter::Point:
        return GL_LINEAR_MIPMAP_NEAREST;
    case MipFilter::Linear:
        return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

// Returns the shader, which the caller must delete, or 0 after adding the compiler's messages to
// log.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the closing zero and may be 0 when there is no message, so
        // at least one character is reserved. Going through c_str() then drops the zero from the
        // text.
        std::string message(size_t(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        log += (stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") +
               std::string(message.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlVertexBuffer::GlVertexBuffer(uint32_t size, DeviceToken token)
    : GpuVertexBuffer(size), name(NewBuffer(size)), token(std::move(token)) {}

// Once the token is false the name must not be used, as the context it belonged to may no longer
// exist.
GlVertexBuffer::~GlVertexBuffer() {
    if (*token) {
        glDeleteBuffers(1, &name);
    }
}

void GlVertexBuffer::Upload(uint32_t offset, uint32_t size) {
    if (*token) {
        UploadBuffer(name, *this, offset, size);
    }
}

GlIndexBuffer::GlIndexBuffer(uint32_t size, IndexFormat format, DeviceToken token)
    : GpuIndexBuffer(size, format), name(NewBuffer(size)), token(std::move(token)) {}

GlIndexBuffer::~GlIndexBuffer() {
    if (*token) {
        glDeleteBuffers(1, &name);
    }
}

void GlIndexBuffer::Upload(uint32_t offset, uint32_t size) {
    if (*token) {
        UploadBuffer(name, *this, offset, size);
    }
}

// The data must have at least one face with one level, whose size becomes the texture's;
// GlDevice::CreateTexture checks this beforehand.
GlTexture::GlTexture(const TextureData& data, DeviceToken token)
    : GpuTexture(data.type, data.faces[0][0].width, data.faces[0][0].height, uint32_t(data.faces[0].size()),
                 false),
      name(NewTexture()), token(std::move(token)) {
    const GLenum target = Target();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(target, name);
    // Texels are 4 bytes, so rows of any width meet this alignment without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Storage of its final shape at once: a level at a time, the driver guessed the chain from the
    // first level and built it again when the texture was first drawn, a second copy in memory.
    glTexStorage2D(target, GLsizei(Levels()), GL_RGBA8, GLsizei(Width()), GLsizei(Height()));
    for (size_t face = 0; face < data.faces.size(); ++face) {
        const GLenum faceTarget =
            data.type == TextureType::Cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : GL_TEXTURE_2D;
        for (size_t level = 0; level < data.faces[face].size(); ++level) {
            UploadLevel(faceTarget, GLint(level), data.faces[face][level]);
        }
    }
    // The last level counts from 0, so a texture with 5 levels gets 4 here.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, GLint(Levels()) - 1);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Agrees with the initial appliedFilter, None, for which MinFilter also gives GL_LINEAR, so
    // Bind has nothing to send until another filter is asked for.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Direct3D's default addressing wraps; cube faces must not bleed into each other.
    const GLint wrap = data.type == TextureType::Cube ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_R, wrap);
}

GlTexture::GlTexture(uint32_t width, uint32_t height, DeviceToken token)
    : GpuTexture(TextureType::Texture2D, width, height, 1, true), name(NewTexture()),
      token(std::move(token)) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, GLsizei(width), GLsizei(height));
    // New storage has undefined contents, so a fresh image is uploaded to give the texture a
    // definite start.
    UploadLevel(GL_TEXTURE_2D, 0, Image(width, height));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// The framebuffer gets its depth buffer here but no colour attachment; GlDevice::SetRenderTarget
// attaches the face to be drawn.
GlTexture::GlTexture(uint32_t size, CubeTarget, DeviceToken token)
    : GpuTexture(TextureType::Cube, size, size, 1, false), name(NewTexture()), token(std::move(token)) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    glTexStorage2D(GL_TEXTURE_CUBE_MAP, 1, GL_RGBA8, GLsizei(size), GLsizei(size));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    }
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, GLsizei(size), GLsizei(size));
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlTexture::~GlTexture() {
    if (*token) {
        // OpenGL ignores the name 0 in these calls, so textures without a framebuffer or depth
        // buffer need no separate case.
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteTextures(1, &name);
    }
}

// The caller picks the texture unit first. Filter and bias are stored in the texture object
// itself, so they are sent only when they differ from what this texture last received.
void GlTexture::Bind(MipFilter mipFilter, float lodBias) {
    const GLenum target = Target();
    glBindTexture(target, name);
    if (mipFilter != appliedFilter) {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GLint(MinFilter(mipFilter, Levels())));
        appliedFilter = mipFilter;
    }
    if (lodBias != appliedBias) {
        glTexParameterf(target, GL_TEXTURE_LOD_BIAS, lodBias);
        appliedBias = lodBias;
    }
}

void GlTexture::UploadDynamic(const Image& texels) {
    if (*token) {
        glActiveTexture(GL_TEXTURE0);
        // Uses the 2D target directly, since the constructor for dynamic textures makes them 2D
        // with a single level.
        glBindTexture(GL_TEXTURE_2D, name);
        UploadLevel(GL_TEXTURE_2D, 0, texels);
    }
}

// Takes over a linked program, records where its uniforms are and gives each sampler a texture
// unit. It leaves the program current, which GlDevice::CreateProgram takes into account.
GlProgram::GlProgram(GLuint name, DeviceToken token) : name(name), token(std::move(token)) {
    GLint count = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below sets the samplers of the current program, so this one must be current
    // first.
    glUseProgram(name);
    GLint nextUnit = 1; // unit 0 is texture stage 0
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name, GLuint(i), sizeof(buffer), &length, &size, &type, buffer);
        std::string uniform(buffer, size_t(length));
        // OpenGL reports an array under the name of its first element; cutting the suffix lets
        // callers look up "items[0]" as "items".
        if (uniform.ends_with("[0]")) {
            uniform.resize(uniform.size() - 3);
        }
        const int32_t location = glGetUniformLocation(name, uniform.c_str());
        locations[uniform] = location;
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE) {
            // Stage 0 keeps unit 0 wherever its sampler comes in the list, and the others count up
            // from 1. If it is the second of three samplers, the units are 1, 0, 2.
            const GLint unit = uniform == kUniformTexture0 ? 0 : nextUnit++;
            glUniform1i(location, unit);
            samplers.push_back(
                {location, unit, type == GL_SAMPLER_CUBE ? TextureType::Cube : TextureType::Texture2D});
        }
    }
    texture0Location = UniformLocation(kUniformTexture0);
    // GlDevice::UploadUniforms relies on this order: four colours, then the power.
    const char* material[] = {kUniformMaterialDiffuse, kUniformMaterialAmbient, kUniformMaterialSpecular,
                              kUniformMaterialEmissive, kUniformMaterialPower};
    for (int k = 0; k < 5; ++k) {
        materialLocations[k] = UniformLocation(material[k]);
    }
}

GlProgram::~GlProgram() {
    if (*token) {
        // If the program is still current, OpenGL puts off the deletion until another one is in
        // use.
        glDeleteProgram(name);
    }
}

int32_t GlProgram::UniformLocation(const std::string& uniform) const {
    const auto found = locations.find(uniform);
    // An unknown name gives -1, a location that glUniform calls silently ignore.
    return found == locations.end() ? -1 : found->second;
}

GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& log) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, log);
    // Compiled even if the vertex stage failed, so log receives the messages of both stages.
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (vertex == 0 || fragment == 0) {
        // A stage that failed is 0, which glDeleteShader ignores, so the one that did compile is
        // freed.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them; they go when the program is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string message(size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, message.data());
        log += "link: " + std::string(message.c_str());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}
