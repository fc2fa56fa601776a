/*
 * Holds the parts of the device that need no graphics library: CPU copies of buffers and dynamic
 * textures, waiting uniform values, bindings and draw checks. Lock and Unlock bracket a write, and
 * Unlock passes the data to the implementation's upload hook. A draw collects the bound state in
 * Prepare, has its range checked and then goes to Submit. Bound buffers and textures are weak
 * references, so a released one reads as null at the draw, but the current program is a plain
 * pointer and must outlive its use.
 */
#include "platform/GpuDevice.h"

#include <algorithm>
#include <bit>
#include <cstring>

uint32_t VertexSize(VertexFormat format) {
    switch (format) {
    case VertexFormat::PositionNormalUv:
        return sizeof(PositionNormalUvVertex);
    case VertexFormat::PositionUv:
        return sizeof(PositionUvVertex);
    case VertexFormat::Position:
        return sizeof(PositionVertex);
    }
    return 0;
}

// --- Buffers ----------------------------------------------------------------------------------------

void* GpuBuffer::Lock(uint32_t offset, uint32_t size) {
    // Testing the offset first keeps the subtraction below from wrapping: offset 120 in a 100-byte
    // buffer would otherwise leave a huge unsigned remainder.
    if (locked || offset > bytes.size()) {
        return nullptr;
    }
    const uint32_t available = uint32_t(bytes.size()) - offset;
    if (size == 0) {
        size = available;
    }
    // Compares with the remainder instead of adding offset and size, a sum that could overflow 32
    // bits.
    if (size > available) {
        return nullptr;
    }
    locked = true;
    lockOffset = offset;
    lockSize = size;
    return bytes.data() + offset;
}

bool GpuBuffer::Unlock() {
    if (!locked) {
        return false;
    }
    locked = false;
    // A lock at the very end of the buffer succeeds with nothing left to write, so there is no
    // range to upload.
    if (lockSize > 0) {
        Upload(lockOffset, lockSize);
    }
    return true;
}

// --- Textures ---------------------------------------------------------------------------------------

GpuTexture::GpuTexture(TextureType type, uint32_t width, uint32_t height, uint32_t levels, bool dynamic)
    : type(type), width(width), height(height), levels(levels) {
    // Other textures keep a default image here, and Lock relies on its empty texel list to refuse
    // them.
    if (dynamic) {
        texels = Image(width, height);
    }
}

uint32_t* GpuTexture::Lock() {
    if (locked || texels.texels.empty()) {
        return nullptr;
    }
    locked = true;
    return texels.texels.data();
}

bool GpuTexture::Unlock() {
    if (!locked) {
        return false;
    }
    locked = false;
    // No range is recorded for textures, so the whole image is sent even if one texel changed.
    UploadDynamic(texels);
    return true;
}

// --- Programs ---------------------------------------------------------------------------------------

void GpuProgram::SetMatrix(int32_t location, const Matrix& value) {
    // The setters ignore a negative location, so the -1 that UniformLocation gives for a missing
    // uniform can be passed straight in. Setting one location twice before a draw keeps the later
    // value.
    if (location < 0) {
        return;
    }
    Uniform& u = pending[location];
    u.kind = Uniform::Kind::Matrix;
    std::memcpy(u.values, value.m, sizeof(u.values));
}

void GpuProgram::SetVector(int32_t location, const Vector4& value) {
    if (location < 0) {
        return;
    }
    Uniform& u = pending[location];
    u.kind = Uniform::Kind::Vector;
    u.values[0] = value.x;
    u.values[1] = value.y;
    u.values[2] = value.z;
    u.values[3] = value.w;
}

void GpuProgram::SetFloat(int32_t location, float value) {
    if (location < 0) {
        return;
    }
    Uniform& u = pending[location];
    u.kind = Uniform::Kind::Float;
    u.values[0] = value;
}

void GpuProgram::SetInt(int32_t location, int32_t value) {
    if (location < 0) {
        return;
    }
    Uniform& u = pending[location];
    u.kind = Uniform::Kind::Int;
    u.integer = value;
}

void GpuProgram::SetTexture(int32_t location, GpuTexture* texture) {
    if (location < 0) {
        return;
    }
    // The texture must be owned by a shared_ptr, as weak_from_this otherwise gives an empty
    // reference. Unlike the pending values, this binding is not cleared by TakePending.
    textures[location] = texture != nullptr ? texture->weak_from_this() : std::weak_ptr<GpuTexture>();
}

// --- Device -----------------------------------------------------------------------------------------

bool GpuDevice::SetTexture(uint32_t stage, GpuTexture* texture) {
    if (stage != 0) {
        return false;
    }
    texture0 = texture != nullptr ? texture->weak_from_this() : std::weak_ptr<GpuTexture>();
    return true;
}

GpuTexture* GpuDevice::GetTexture(uint32_t stage) const {
    // The temporary shared_ptr ends with this statement, so the returned pointer is valid only
    // while another owner keeps the texture alive.
    return stage == 0 ? texture0.lock().get() : nullptr;
}

void GpuDevice::SetStreamSource(GpuVertexBuffer* buffer, uint32_t stride) {
    streamSource = buffer != nullptr ? buffer->weak_from_this() : std::weak_ptr<GpuVertexBuffer>();
    streamStride = stride;
}

void GpuDevice::SetIndices(GpuIndexBuffer* buffer) {
    indexBuffer = buffer != nullptr ? buffer->weak_from_this() : std::weak_ptr<GpuIndexBuffer>();
}

bool GpuDevice::Prepare(DrawCall& call, PrimitiveType type, uint32_t primitiveCount) {
    call.type = type;
    call.program = currentProgram;
    call.vertices = streamSource.lock().get();
    call.stride = streamStride;
    call.format = vertexFormat;
    call.texture0 = texture0.lock().get();
    // A list uses three vertices per triangle and a strip shares two with its neighbour: 4
    // triangles take 12 vertices as a list, 6 as a strip.
    call.count = type == PrimitiveType::TriangleList ? primitiveCount * 3 : primitiveCount + 2;
    // Requiring the stride to cover a whole vertex also keeps it above zero for the three formats,
    // which the divisions by stride in both draw methods depend on.
    return call.program != nullptr && call.vertices != nullptr && primitiveCount > 0 &&
           call.stride >= VertexSize(call.format);
}

bool GpuDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
    DrawCall call;
    if (!Prepare(call, type, primitiveCount)) {
        return false;
    }
    call.first = startVertex;
    // Summed in 64 bits so that a large start cannot wrap round and pass the check. The division
    // below counts whole vertices: 100 bytes at stride 32 hold 3.
    const uint64_t end = uint64_t(startVertex) + call.count;
    if (end > call.vertices->Size() / call.stride) {
        return false;
    }
    return Submit(call);
}

bool GpuDevice::DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t /*minVertex*/,
                                     uint32_t /*vertexCount*/, uint32_t startIndex, uint32_t primitiveCount) {
    DrawCall call;
    if (!Prepare(call, type, primitiveCount)) {
        return false;
    }
    call.indices = indexBuffer.lock().get();
    if (call.indices == nullptr) {
        return false;
    }
    call.baseVertex = baseVertex;
    call.first = startIndex;
    const uint64_t indexCount = call.indices->Size() / call.indices->IndexSize();
    if (uint64_t(startIndex) + call.count > indexCount) {
        return false;
    }
    // Every index must land inside the vertex buffer. (The promised vertex range is only a hint.)
    const int64_t vertexTotal = call.vertices->Size() / call.stride;
    const uint8_t* data = call.indices->Contents().data();
    // Costs one pass over the drawn indices at each call. The range check above must come first,
    // since this loop reads the index data directly.
    for (uint32_t i = startIndex; i < startIndex + call.count; ++i) {
        uint32_t index = 0;
        if (call.indices->Format() == IndexFormat::Index16) {
            uint16_t value;
            std::memcpy(&value, data + size_t(i) * 2, 2);
            index = value;
        } else {
            std::memcpy(&index, data + size_t(i) * 4, 4);
        }
        // Signed 64-bit arithmetic allows a negative base: with baseVertex -4, index 4 reaches
        // vertex 0, while index 3 gives -1 and is refused.
        const int64_t vertex = int64_t(baseVertex) + index;
        if (vertex < 0 || vertex >= vertexTotal) {
            return false;
        }
    }
    return Submit(call);
}

bool GpuDevice::ValidTextureData(const TextureData& data) {
    const size_t faces = data.type == TextureType::Cube ? 6 : 1;
    // The count is compared first, so there is at least one face by the time faces[0] is read.
    if (data.faces.size() != faces || data.faces[0].empty()) {
        return false;
    }
    const uint32_t width = data.faces[0][0].width;
    const uint32_t height = data.faces[0][0].height;
    if (width == 0 || height == 0 || (data.type == TextureType::Cube && width != height)) {
        return false;
    }
    const size_t levels = data.faces[0].size();
    // The bit width is the length of a full chain down to 1 × 1: a larger side of 256 allows 9
    // levels, and so does 300. Shorter chains pass.
    if (levels > size_t(std::bit_width(std::max(width, height)))) {
        return false;
    }
    for (const auto& face : data.faces) {
        if (face.size() != levels) {
            return false;
        }
        for (size_t level = 0; level < levels; ++level) {
            const Image& image = face[level];
            // The shorter side stops at 1 while the longer one goes on halving: 8 × 2 is followed
            // by 4 × 1, 2 × 1 and 1 × 1.
            if (image.width != std::max(width >> level, 1u) ||
                image.height != std::max(height >> level, 1u) ||
                image.texels.size() != size_t(image.width) * image.height) {
                return false;
            }
        }
    }
    return true;
}

namespace {
// Not owned: whoever sets the device keeps it alive, and should set null before destroying it.
GpuDevice* currentDevice = nullptr;
}

// Needs a device set beforehand, as the pointer is dereferenced unchecked; HasDevice tells whether
// there is one.
GpuDevice& GetDevice() {
    return *currentDevice;
}
void SetDevice(GpuDevice* device) {
    currentDevice = device;
}
bool HasDevice() {
    return currentDevice != nullptr;
}

// --- Cube render targets ----------------------------------------------------------------------------

Matrix CubeFaceView(const Vector3& eye, uint32_t face) {
    // Rows say what each world axis adds to (across, down the face, depth): a face's texel row 0
    // is the first one drawn (the bottom of the drawing) and lies where the cube map's t is 0.
    static const float kAxes[6][3][3] = {
        {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},  // +x: s = −z, t = −y
        {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},  // −x: s = z, t = −y
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // +y: s = x, t = z
        {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},  // −y: s = x, t = −z
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // +z: s = x, t = −y
        {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, // −z: s = −x, t = −y
    };
    // A face number above 5 is treated as 5, keeping the lookup inside the table.
    const auto& a = kAxes[std::min(face, 5u)];
    const Matrix turn(a[0][0], a[0][1], a[0][2], 0, a[1][0], a[1][1], a[1][2], 0, a[2][0], a[2][1], a[2][2],
                      0, 0, 0, 0, 1);
    // With row vectors the left matrix acts first, so the eye moves to the origin before the axes
    // turn. For face 0, a point 2 units along +x from the eye becomes (2, 0, 0) and then (0, 0,
    // 2), straight ahead.
    return MatrixTranslation(-eye.x, -eye.y, -eye.z) * turn;
}
