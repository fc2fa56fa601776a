#pragma once
// The GPU as the game sees it: a device with render states, transforms, a material, texture
// stage 0, vertex and index buffers, textures and compiled programs. The game keeps Direct3D's
// conventions here (row-vector matrices, clockwise front faces, depth 0..1, A8R8G8B8 texels);
// the implementation maps them onto the graphics library.
#include "base/Math.h"
#include "platform/Image.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

// --- Vertex formats ---------------------------------------------------------------------------------

enum class VertexFormat : uint8_t {
    PositionNormalUv, // 32 bytes: meshes, sky, goal flag, particles
    PositionUv,       // 20 bytes: sprites and glyphs
    Position,         // 12 bytes: panels
};

struct PositionNormalUvVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};
struct PositionUvVertex {
    Vector3 position;
    Vector2 uv;
};
using PositionVertex = Vector3;
static_assert(sizeof(PositionNormalUvVertex) == 32 && sizeof(PositionUvVertex) == 20 &&
              sizeof(PositionVertex) == 12);

uint32_t VertexSize(VertexFormat format);

enum class PrimitiveType : uint8_t { TriangleList, TriangleStrip };
enum class IndexFormat : uint8_t { Index16, Index32 };

// --- States -----------------------------------------------------------------------------------------

enum class CompareFunc : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp : uint8_t {
    Keep,
    Zero,
    Replace,
    IncrementClamp,
    DecrementClamp,
    Invert,
    IncrementWrap,
    DecrementWrap
};
// Which triangles are thrown away, by their winding as seen on screen. Front faces are clockwise,
// so CounterClockwise (the default) culls back faces.
enum class CullMode : uint8_t { None, Clockwise, CounterClockwise };
enum class BlendFactor : uint8_t {
    Zero,
    One,
    SourceAlpha,
    InverseSourceAlpha,
    SourceColor,
    InverseSourceColor,
    DestAlpha,
    InverseDestAlpha,
    DestColor,
    InverseDestColor
};
enum class MipFilter : uint8_t { None, Point, Linear };

// Starts as the game runs: depth test on, alpha blending on, back faces culled, stencil off.
// Changes take effect at the next draw.
struct RenderStates {
    bool depthEnable = true;
    bool depthWrite = true;
    CompareFunc depthFunc = CompareFunc::LessEqual;
    bool stencilEnable = false;
    CompareFunc stencilFunc = CompareFunc::Always;
    uint32_t stencilRef = 0;
    uint32_t stencilMask = 0xFFFFFFFF;      // applied to the reference and the stored value before comparing
    uint32_t stencilWriteMask = 0xFFFFFFFF; // bits an operation may change
    StencilOp stencilFail = StencilOp::Keep;
    StencilOp stencilDepthFail = StencilOp::Keep;
    StencilOp stencilPass = StencilOp::Keep;
    CullMode cullMode = CullMode::CounterClockwise;
    bool alphaBlendEnable = true;
    BlendFactor sourceBlend = BlendFactor::SourceAlpha;
    BlendFactor destBlend = BlendFactor::InverseSourceAlpha;
    MipFilter mipFilter = MipFilter::Linear;
    float mipLodBias = 0.0f;

    friend bool operator==(const RenderStates&, const RenderStates&) = default;
};

enum class TransformKind : uint8_t { World, View, Projection };

// Colours as (r, g, b, a).
struct Material {
    Vector4 diffuse{1, 1, 1, 1};
    Vector4 ambient;
    Vector4 specular;
    Vector4 emissive;
    float power = 0.0f;

    friend bool operator==(const Material&, const Material&) = default;
};

// --- Resources --------------------------------------------------------------------------------------

// Buffer memory is kept on the CPU side too: Lock hands out that copy, Unlock sends what was
// locked to the GPU, so contents survive anything that happens to the GPU copy.
class GpuBuffer {
public:
    explicit GpuBuffer(uint32_t size) : bytes(size) {}
    virtual ~GpuBuffer() = default;
    GpuBuffer(const GpuBuffer&) = delete;
    GpuBuffer& operator=(const GpuBuffer&) = delete;

    uint32_t Size() const { return uint32_t(bytes.size()); }
    // The bytes [offset, offset + size) to write, size 0 meaning up to the end; null when the range
    // lies outside the buffer or the buffer is already locked.
    void* Lock(uint32_t offset = 0, uint32_t size = 0);
    bool Unlock();
    std::span<const uint8_t> Contents() const { return bytes; }

protected:
    virtual void Upload(uint32_t offset, uint32_t size) = 0;

private:
    std::vector<uint8_t> bytes;
    bool locked = false;
    uint32_t lockOffset = 0;
    uint32_t lockSize = 0;
};

class GpuVertexBuffer : public GpuBuffer, public std::enable_shared_from_this<GpuVertexBuffer> {
public:
    using GpuBuffer::GpuBuffer;
};

class GpuIndexBuffer : public GpuBuffer, public std::enable_shared_from_this<GpuIndexBuffer> {
public:
    GpuIndexBuffer(uint32_t size, IndexFormat format) : GpuBuffer(size), format(format) {}
    IndexFormat Format() const { return format; }
    uint32_t IndexSize() const { return format == IndexFormat::Index16 ? 2 : 4; }

private:
    IndexFormat format;
};

enum class TextureType : uint8_t { Texture2D, Cube };

// Pictures for a new texture: faces[face][level], one face for a 2D texture, six for a cube map
// (+x, −x, +y, −y, +z, −z), each level half the size of the one before.
struct TextureData {
    TextureType type = TextureType::Texture2D;
    std::vector<std::vector<Image>> faces;
};

class GpuTexture : public std::enable_shared_from_this<GpuTexture> {
public:
    GpuTexture(TextureType type, uint32_t width, uint32_t height, uint32_t levels, bool dynamic);
    virtual ~GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    TextureType Type() const { return type; }
    uint32_t Width() const { return width; }
    uint32_t Height() const { return height; }
    uint32_t Levels() const { return levels; }

    // Dynamic textures only: the texels of the single level (width per row) to fill; null for
    // other textures or while already locked. Unlock sends them to the GPU.
    uint32_t* Lock();
    bool Unlock();

protected:
    virtual void UploadDynamic(const Image& texels) = 0;

private:
    TextureType type;
    uint32_t width;
    uint32_t height;
    uint32_t levels;
    bool locked = false;
    Image texels; // CPU copy of a dynamic texture
};

// A linked vertex + fragment program. Uniform values wait here until the next draw that uses it.
class GpuProgram {
public:
    virtual ~GpuProgram() = default;

    // -1 when the program has no active uniform of that name (undeclared or compiled away).
    virtual int32_t UniformLocation(const std::string& name) const = 0;

    // Matrices reach the shader so that it computes row-vector × matrix, as the game does.
    void SetMatrix(int32_t location, const Matrix& value);
    void SetVector(int32_t location, const Vector4& value);
    void SetFloat(int32_t location, float value);
    void SetInt(int32_t location, int32_t value);
    // Binds a sampler uniform; a null or released texture samples as opaque white.
    void SetTexture(int32_t location, GpuTexture* texture);

    struct Uniform {
        enum class Kind : uint8_t { Matrix, Vector, Float, Int } kind = Kind::Float;
        float values[16] = {};
        int32_t integer = 0;
    };
    // Uniforms set since the last call, by location; the device uploads them at a draw.
    std::map<int32_t, Uniform> TakePending() { return std::exchange(pending, {}); }
    const std::map<int32_t, std::weak_ptr<GpuTexture>>& Textures() const { return textures; }

private:
    std::map<int32_t, Uniform> pending;
    std::map<int32_t, std::weak_ptr<GpuTexture>> textures;
};

// --- The device -------------------------------------------------------------------------------------

class GpuDevice {
public:
    GpuDevice() = default;
    virtual ~GpuDevice() = default;
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    RenderStates states;

    void SetTransform(TransformKind kind, const Matrix& matrix) { transforms[size_t(kind)] = matrix; }
    const Matrix& GetTransform(TransformKind kind) const { return transforms[size_t(kind)]; }
    void SetMaterial(const Material& value) { material = value; }
    const Material& GetMaterial() const { return material; }
    // Only stage 0 exists; false for any other.
    bool SetTexture(uint32_t stage, GpuTexture* texture);
    GpuTexture* GetTexture(uint32_t stage) const;

    void SetStreamSource(GpuVertexBuffer* buffer, uint32_t stride);
    void SetIndices(GpuIndexBuffer* buffer);
    void SetVertexFormat(VertexFormat format) { vertexFormat = format; }
    void UseProgram(GpuProgram* program) { currentProgram = program; }
    GpuProgram* CurrentProgram() const { return currentProgram; }

    // Draw with the current program, states and bindings. False (nothing drawn) without a
    // program or a vertex buffer, or when the vertices or indices lie outside the buffers.
    bool DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount);
    // Index i addresses vertex baseVertex + i; minVertex and vertexCount describe the vertices
    // used, as a hint (every index is checked against the buffer itself).
    bool DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minVertex,
                              uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount);

    // Clears the stencil buffer of the whole target, leaving colour and depth.
    virtual void ClearStencil(uint8_t value) = 0;
    // Clears colour (0xAARRGGBB) and depth of the whole current target.
    virtual void ClearColorAndDepth(uint32_t argb, float depth) = 0;

    // A cube map to draw into, face by face: one level of size × size texels per face, with a depth
    // buffer of its own. Null for size 0.
    virtual std::shared_ptr<GpuTexture> CreateCubeRenderTarget(uint32_t size) = 0;
    // Draws go into face (0-5: +x, −x, +y, −y, +z, −z) of a cube render target, over the whole
    // face; null goes back to the screen and its viewport. False, changing nothing, for a texture
    // that is no cube render target or a face out of range.
    virtual bool SetRenderTarget(GpuTexture* cube, uint32_t face) = 0;

    virtual std::shared_ptr<GpuVertexBuffer> CreateVertexBuffer(uint32_t size) = 0;
    virtual std::shared_ptr<GpuIndexBuffer> CreateIndexBuffer(uint32_t size, IndexFormat format) = 0;
    // Null when the pictures do not form a valid texture (sizes, face count).
    virtual std::shared_ptr<GpuTexture> CreateTexture(const TextureData& data) = 0;
    // Empty (transparent black) one-level A8R8G8B8 texture to fill through Lock.
    virtual std::shared_ptr<GpuTexture> CreateDynamicTexture(uint32_t width, uint32_t height) = 0;
    // Null, with the compiler's or linker's messages in log, when the program does not build.
    virtual std::unique_ptr<GpuProgram>
    CreateProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& log) = 0;

protected:
    // One validated draw: the program, the vertex buffer (and the index buffer for an indexed
    // draw) are bound and in range.
    struct DrawCall {
        PrimitiveType type = PrimitiveType::TriangleList;
        GpuProgram* program = nullptr;
        GpuVertexBuffer* vertices = nullptr;
        uint32_t stride = 0;
        VertexFormat format = VertexFormat::PositionNormalUv;
        GpuIndexBuffer* indices = nullptr; // null for a non-indexed draw
        int32_t baseVertex = 0;
        uint32_t first = 0; // first vertex, or first index
        uint32_t count = 0; // vertices or indices
        GpuTexture* texture0 = nullptr;
    };
    virtual bool Submit(const DrawCall& call) = 0;

    static bool ValidTextureData(const TextureData& data);

private:
    bool Prepare(DrawCall& call, PrimitiveType type, uint32_t primitiveCount);

    Matrix transforms[3];
    Material material;
    std::weak_ptr<GpuTexture> texture0;
    std::weak_ptr<GpuVertexBuffer> streamSource;
    uint32_t streamStride = 0;
    std::weak_ptr<GpuIndexBuffer> indexBuffer;
    VertexFormat vertexFormat = VertexFormat::PositionNormalUv;
    GpuProgram* currentProgram = nullptr;
};

// The view from eye that draws into face (0-5) of a cube render target what sampling the cube map
// in that direction reads, with a square projection of a quarter turn. Draw without culling: it
// may mirror the winding.
Matrix CubeFaceView(const Vector3& eye, uint32_t face);

// The device the game draws with; set by the entry point or a test.
GpuDevice& GetDevice();
void SetDevice(GpuDevice* device);
bool HasDevice();
