/*
 * Draws through OpenGL on behalf of the GpuDevice interface. Submit brings OpenGL in line with the
 * requested render states, makes the program current, sends its uniforms, binds textures and
 * vertex attributes, and then draws. The device remembers the states, program and render target it
 * last set, so that unchanged ones are not sent again; code that changes them in OpenGL must keep
 * those records true. Resources share the device's token, which the destructor sets to false so
 * that they stop using OpenGL.
 */
#include "platform/gl/GlDevice.h"

#include "platform/ShaderInterface.h"
#include "platform/gl/GlResources.h"

namespace {

GLenum Compare(CompareFunc func) {
    switch (func) {
    case CompareFunc::Never:
        return GL_NEVER;
    case CompareFunc::Less:
        return GL_LESS;
    case CompareFunc::Equal:
        return GL_EQUAL;
    case CompareFunc::LessEqual:
        return GL_LEQUAL;
    case CompareFunc::Greater:
        return GL_GREATER;
    case CompareFunc::NotEqual:
        return GL_NOTEQUAL;
    case CompareFunc::GreaterEqual:
        return GL_GEQUAL;
    case CompareFunc::Always:
        return GL_ALWAYS;
    }
    // Reached just for a value outside the enumeration; the test then passes, as if it were off.
    return GL_ALWAYS;
}

GLenum Stencil(StencilOp op) {
    switch (op) {
    case StencilOp::Keep:
        return GL_KEEP;
    case StencilOp::Zero:
        return GL_ZERO;
    case StencilOp::Replace:
        return GL_REPLACE;
    // The plain OpenGL names clamp: in an 8-bit stencil GL_INCR leaves 255 at 255, whereas
    // GL_INCR_WRAP takes it to 0.
    case StencilOp::IncrementClamp:
        return GL_INCR;
    case StencilOp::DecrementClamp:
        return GL_DECR;
    case StencilOp::Invert:
        return GL_INVERT;
    case StencilOp::IncrementWrap:
        return GL_INCR_WRAP;
    case StencilOp::DecrementWrap:
        return GL_DECR_WRAP;
    }
    return GL_KEEP;
}

GLenum Blend(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SourceAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::InverseSourceAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::SourceColor:
        return GL_SRC_COLOR;
    case BlendFactor::InverseSourceColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DestAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::InverseDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DestColor:
        return GL_DST_COLOR;
    case BlendFactor::InverseDestColor:
        return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

void Toggle(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

Image White(uint32_t size) {
    return Image(size, size, 0xFFFFFFFFu);
}

class GlDevice final : public GpuDevice {
public:
    GlDevice() {
        glGenVertexArrays(1, &vertexArray);
        // A core context needs a bound vertex array for attribute setup and drawing. This one
        // stays bound, and BindVertices rewrites its attributes for each draw.
        glBindVertexArray(vertexArray);
        glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
        // One white texel stands in wherever a sampler has no usable texture; multiplying by it
        // leaves a colour unchanged.
        white2D = std::make_shared<GlTexture>(TextureData{TextureType::Texture2D, {{White(1)}}}, token);
        whiteCube = std::make_shared<GlTexture>(
            TextureData{TextureType::Cube,
                        {{White(1)}, {White(1)}, {White(1)}, {White(1)}, {White(1)}, {White(1)}}},
            token);
        // Forced, because applied holds just the defaults of RenderStates at this point, not what
        // the context is really set to.
        ApplyStates(true);
    }

    ~GlDevice() override {
        // The white textures must go before the token turns false, since a GlTexture deletes its
        // OpenGL names only while the token is true.
        white2D.reset();
        whiteCube.reset();
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertexArray);
        glUseProgram(0);
        *token = false;
    }

    void ClearStencil(uint8_t value) override {
        // A clear is not subject to the stencil write mask.
        glStencilMask(0xFF);
        glClearStencil(value);
        glClear(GL_STENCIL_BUFFER_BIT);
        // Puts back the mask that applied records; otherwise ApplyStates would see no difference
        // and leave the wrong mask in force.
        glStencilMask(applied.stencilWriteMask);
    }

    void ClearColorAndDepth(uint32_t argb, float depth) override {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // OpenGL applies the depth mask to clears too, so with depth writing off the depth buffer
        // would keep its old contents.
        glDepthMask(GL_TRUE);
        // OpenGL wants red, green, blue, alpha from 0 to 1: 0xFF804020 becomes about 0.50, 0.25,
        // 0.13 and 1.
        glClearColor(float(argb >> 16 & 0xFF) / 255.0f, float(argb >> 8 & 0xFF) / 255.0f,
                     float(argb & 0xFF) / 255.0f, float(argb >> 24 & 0xFF) / 255.0f);
        glClearDepth(depth);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(applied.depthWrite ? GL_TRUE : GL_FALSE);
    }

    std::shared_ptr<GpuTexture> CreateCubeRenderTarget(uint32_t size) override {
        if (size == 0) {
            return nullptr;
        }
        return std::make_shared<GlTexture>(size, GlTexture::CubeTarget{}, token);
    }

    // A null cube returns to the screen, and otherwise drawing goes to one face of the cube.
    // Returns false, with the current target unchanged, when the face is not 0..5 or the texture
    // was not made as a render target.
    bool SetRenderTarget(GpuTexture* cube, uint32_t face) override {
        if (cube == nullptr) {
            if (onScreen) {
                return true;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Restores the viewport saved when drawing left the screen, as the cube faces set
            // their own.
            glViewport(screenViewport[0], screenViewport[1], screenViewport[2], screenViewport[3]);
            onScreen = true;
            return true;
        }
        auto* target = static_cast<GlTexture*>(cube);
        if (face >= 6 || target->framebuffer == 0) {
            return false;
        }
        // Saved only on the way off the screen. Going from one cube face to the next must not
        // overwrite it with the cube's viewport.
        if (onScreen) {
            glGetIntegerv(GL_VIEWPORT, screenViewport);
            onScreen = false;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        // The six face targets have consecutive values, so face 3 is
        // GL_TEXTURE_CUBE_MAP_NEGATIVE_Y. One framebuffer serves all six by changing its colour
        // attachment; its depth buffer is shared, so depth drawn for one face remains for the next
        // until it is cleared.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                               target->name, 0);
        glViewport(0, 0, GLsizei(target->Width()), GLsizei(target->Height()));
        return true;
    }

    std::shared_ptr<GpuVertexBuffer> CreateVertexBuffer(uint32_t size) override {
        return std::make_shared<GlVertexBuffer>(size, token);
    }

    std::shared_ptr<GpuIndexBuffer> CreateIndexBuffer(uint32_t size, IndexFormat format) override {
        return std::make_shared<GlIndexBuffer>(size, format, token);
    }

    std::shared_ptr<GpuTexture> CreateTexture(const TextureData& data) override {
        // Checked first because the GlTexture constructor reads the first level of the first face
        // without testing that it exists.
        if (!ValidTextureData(data)) {
            return nullptr;
        }
        return std::make_shared<GlTexture>(data, token);
    }

    std::shared_ptr<GpuTexture> CreateDynamicTexture(uint32_t width, uint32_t height) override {
        if (width == 0 || height == 0) {
            return nullptr;
        }
        return std::make_shared<GlTexture>(width, height, token);
    }

    std::unique_ptr<GpuProgram> CreateProgram(const std::string& vertexSource,
                                              const std::string& fragmentSource, std::string& log) override {
        const GLuint name = LinkProgram(vertexSource, fragmentSource, log);
        if (name == 0) {
            return nullptr;
        }
        // The GlProgram constructor calls glUseProgram, so boundProgram has to follow. Otherwise a
        // draw with the earlier program would find its name still recorded and skip the switch.
        auto program = std::make_unique<GlProgram>(name, token);
        boundProgram = name; // reading the uniforms made it current
        return program;
    }

protected:
    // The program must be current before UploadUniforms, because glUniform calls act on the
    // current program. The casts rely on the call's resources having been created by this kind of
    // device.
    bool Submit(const DrawCall& call) override {
        ApplyStates(false);
        auto& program = static_cast<GlProgram&>(*call.program);
        if (boundProgram != program.name) {
            glUseProgram(program.name);
            boundProgram = program.name;
        }
        UploadUniforms(program);
        BindTextures(program, call.texture0);
        BindVertices(call);

        const GLenum mode = call.type == PrimitiveType::TriangleList ? GL_TRIANGLES : GL_TRIANGLE_STRIP;
        // Without indices, first counts vertices and baseVertex is not used; with them, first
        // counts indices.
        if (call.indices == nullptr) {
            glDrawArrays(mode, GLint(call.first), GLsizei(call.count));
            return true;
        }
        const auto& indices = static_cast<const GlIndexBuffer&>(*call.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.name);
        const GLenum type = indices.Format() == IndexFormat::Index16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        // OpenGL takes a byte offset into the index buffer, passed as a pointer: first = 6 gives
        // 12 with 16-bit indices and 24 with 32-bit ones. baseVertex is added to each index after
        // it is read.
        const auto offset = static_cast<uintptr_t>(call.first) * indices.IndexSize();
        glDrawElementsBaseVertex(mode, GLsizei(call.count), type, reinterpret_cast<const void*>(offset),
                                 call.baseVertex);
        return true;
    }

private:
    // Sends the states that differ from applied, or the whole set when force is true. The mip
    // filter and bias are not sent here; BindTextures passes them to each texture.
    void ApplyStates(bool force) {
        const RenderStates& s = states;
        const RenderStates& a = applied;
        if (force || s.depthEnable != a.depthEnable) {
            Toggle(GL_DEPTH_TEST, s.depthEnable);
        }
        if (force || s.depthWrite != a.depthWrite) {
            glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        }
        if (force || s.depthFunc != a.depthFunc) {
            glDepthFunc(Compare(s.depthFunc));
        }
        if (force || s.stencilEnable != a.stencilEnable) {
            Toggle(GL_STENCIL_TEST, s.stencilEnable);
        }
        // One OpenGL call sets all three values, so a change in any of them sends them together.
        // The reference is cut to 8 bits: 0x1FF becomes 0xFF.
        if (force || s.stencilFunc != a.stencilFunc || s.stencilRef != a.stencilRef ||
            s.stencilMask != a.stencilMask) {
            glStencilFunc(Compare(s.stencilFunc), GLint(s.stencilRef & 0xFF), s.stencilMask);
        }
        if (force || s.stencilWriteMask != a.stencilWriteMask) {
            glStencilMask(s.stencilWriteMask);
        }
        if (force || s.stencilFail != a.stencilFail || s.stencilDepthFail != a.stencilDepthFail ||
            s.stencilPass != a.stencilPass) {
            glStencilOp(Stencil(s.stencilFail), Stencil(s.stencilDepthFail), Stencil(s.stencilPass));
        }
        if (force || s.cullMode != a.cullMode) {
            // Window coordinates are not mirrored, so a winding seen on screen is the same in both
            // conventions: culling clockwise triangles means counter-clockwise ones are in front.
            Toggle(GL_CULL_FACE, s.cullMode != CullMode::None);
            glCullFace(GL_BACK);
            // With CullMode::None the winding chosen here culls nothing, because GL_CULL_FACE is
            // off.
            glFrontFace(s.cullMode == CullMode::Clockwise ? GL_CCW : GL_CW);
        }
        if (force || s.alphaBlendEnable != a.alphaBlendEnable) {
            Toggle(GL_BLEND, s.alphaBlendEnable);
        }
        if (force || s.sourceBlend != a.sourceBlend || s.destBlend != a.destBlend) {
            glBlendFunc(Blend(s.sourceBlend), Blend(s.destBlend));
        }
        // Comes last, since a refers to applied and the comparisons above need the old values.
        applied = s;
    }

    void UploadUniforms(GlProgram& program) {
        // OpenGL keeps uniform values in each program between draws, so just the pending ones are
        // sent.
        for (const auto& [location, u] : program.TakePending()) {
            switch (u.kind) {
            case GpuProgram::Uniform::Kind::Matrix:
                // Rows go in as rows: with the transpose the shader's v * M is the game's row-vector product.
                glUniformMatrix4fv(location, 1, GL_TRUE, u.values);
                break;
            case GpuProgram::Uniform::Kind::Vector:
                glUniform4fv(location, 1, u.values);
                break;
            case GpuProgram::Uniform::Kind::Float:
                glUniform1f(location, u.values[0]);
                break;
            case GpuProgram::Uniform::Kind::Int:
                glUniform1i(location, u.integer);
                break;
            }
        }
        // The material belongs to the device and not to a program, so it is sent on each draw; a
        // program that was not in use when it changed still gets the current one.
        const Material& m = GetMaterial();
        const Vector4* colours[] = {&m.diffuse, &m.ambient, &m.specular, &m.emissive};
        for (int k = 0; k < 4; ++k) {
            // The order of colours matches materialLocations 0..3, and slot 4 is the power. A
            // location of -1 means the program has no such uniform.
            if (program.materialLocations[k] >= 0) {
                glUniform4f(program.materialLocations[k], colours[k]->x, colours[k]->y, colours[k]->z,
                            colours[k]->w);
            }
        }
        if (program.materialLocations[4] >= 0) {
            glUniform1f(program.materialLocations[4], m.power);
        }
    }

    // The sampler for stage 0 takes the draw call's texture, and the others take the textures set
    // on the program by location.
    void BindTextures(const GlProgram& program, GpuTexture* texture0) {
        for (const GlProgram::Sampler& sampler : program.samplers) {
            GpuTexture* texture = nullptr;
            std::shared_ptr<GpuTexture> held;
            if (sampler.location == program.texture0Location) {
                texture = texture0;
            } else if (const auto found = program.Textures().find(sampler.location);
                       found != program.Textures().end()) {
                // The program does not keep its textures alive. Locking yields null for one that
                // is gone, and held keeps a live one until it is bound.
                held = found->second.lock();
                texture = held.get();
            }
            // A missing texture, or a 2D one where the shader samples a cube and the reverse, is
            // replaced by the white texture of the sampler's type.
            if (texture == nullptr || texture->Type() != sampler.type) {
                texture = sampler.type == TextureType::Cube ? whiteCube.get() : white2D.get();
            }
            // The unit is chosen first because Bind works on whichever unit is active.
            glActiveTexture(GLenum(GL_TEXTURE0 + sampler.unit));
            static_cast<GlTexture*>(texture)->Bind(states.mipFilter, states.mipLodBias);
        }
    }

    void BindVertices(const DrawCall& call) {
        // glVertexAttribPointer records the buffer bound at that moment, so this has to precede
        // the attribute setup.
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<const GlVertexBuffer&>(*call.vertices).name);
        const auto stride = GLsizei(call.stride);
        glEnableVertexAttribArray(kAttributePosition);
        glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        const bool normals = call.format == VertexFormat::PositionNormalUv;
        const bool uvs = call.format != VertexFormat::Position;
        if (normals) {
            glEnableVertexAttribArray(kAttributeNormal);
            glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(12));
        } else {
            glDisableVertexAttribArray(kAttributeNormal);
            // With its array off, an attribute reads this constant for every vertex, so a shader
            // that uses normals gets zero rather than a value left from elsewhere.
            glVertexAttrib3f(kAttributeNormal, 0, 0, 0);
        }
        if (uvs) {
            glEnableVertexAttribArray(kAttributeTexCoord);
            // Texture coordinates follow the three position floats at byte 12, or the three normal
            // floats as well at byte 24.
            glVertexAttribPointer(kAttributeTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(uintptr_t(normals ? 24 : 12)));
        } else {
            glDisableVertexAttribArray(kAttributeTexCoord);
            glVertexAttrib2f(kAttributeTexCoord, 0, 0);
        }
    }

    // Shared with each resource the device creates; true until the destructor runs.
    std::shared_ptr<bool> token = std::make_shared<bool>(true);
    GLuint vertexArray = 0;
    bool onScreen = true;
    // The screen's viewport, meaningful only while onScreen is false.
    GLint screenViewport[4] = {};
    GLuint boundProgram = 0;
    // The states last sent to OpenGL, which ApplyStates compares with the requested ones.
    RenderStates applied;
    std::shared_ptr<GlTexture> white2D;
    std::shared_ptr<GlTexture> whiteCube;
};

} // namespace

std::unique_ptr<GpuDevice> CreateGlDevice() {
    return std::make_unique<GlDevice>();
}
