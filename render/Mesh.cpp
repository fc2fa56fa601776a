/*
 * Builds an indexed mesh on device buffers and draws it by triangle attribute. The table of ranges
 * is derived from both the attributes and the indices, so the indices must be written before
 * UnlockAttributeBuffer or OptimizeAttributeSort rebuilds it. DrawSubset picks its ranges from the
 * table alone, so attribute changes stay unseen until such a rebuild.
 */
#include "render/Mesh.h"

#include <algorithm>
#include <cstring>
#include <numeric>

std::unique_ptr<Mesh> Mesh::Create(uint32_t faceCount, uint32_t vertexCount, VertexFormat format) {
    std::unique_ptr<Mesh> mesh(new Mesh());
    mesh->format = format;
    // 65536 vertices still fit 16 bits, as the highest index is then 65535; one more needs 32.
    const IndexFormat indexFormat = vertexCount > 0x10000 ? IndexFormat::Index32 : IndexFormat::Index16;
    const uint32_t indexSize = indexFormat == IndexFormat::Index16 ? 2 : 4;
    mesh->vertices = GetDevice().CreateVertexBuffer(vertexCount * VertexSize(format));
    mesh->indices = GetDevice().CreateIndexBuffer(faceCount * 3 * indexSize, indexFormat);
    if (!mesh->vertices || !mesh->indices) {
        return nullptr;
    }
    mesh->attributes.assign(faceCount, 0);
    mesh->BuildTable();
    return mesh;
}

uint32_t Mesh::VertexCount() const {
    return vertices->Size() / VertexSize(format);
}

uint32_t* Mesh::LockAttributeBuffer() {
    return attributes.data();
}

void Mesh::UnlockAttributeBuffer() {
    BuildTable();
}

uint32_t Mesh::IndexAt(uint32_t i) const {
    const uint8_t* data = indices->Contents().data();
    if (indices->Format() == IndexFormat::Index16) {
        uint16_t value;
        std::memcpy(&value, data + size_t(i) * 2, 2);
        return value;
    }
    uint32_t value;
    std::memcpy(&value, data + size_t(i) * 4, 4);
    return value;
}

// Starts a range whenever the attribute changes, so unsorted attributes 0, 1, 0 give three ranges
// and two draw calls for subset 0.
void Mesh::BuildTable() {
    table.clear();
    for (uint32_t face = 0; face < attributes.size(); ++face) {
        uint32_t low = UINT32_MAX, high = 0;
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t index = IndexAt(face * 3 + k);
            low = std::min(low, index);
            high = std::max(high, index);
        }
        if (table.empty() || table.back().attributeId != attributes[face]) {
            table.push_back({attributes[face], face, 0, low, 0});
        }
        MeshAttributeRange& range = table.back();
        // The end is taken before the start moves down. Vertices 4 to 6 followed by a triangle on
        // 2 to 4 keep end 7 and become start 2, count 5.
        const uint32_t end = std::max(range.vertexStart + range.vertexCount, high + 1);
        range.vertexStart = std::min(range.vertexStart, low);
        range.vertexCount = end - range.vertexStart;
        ++range.faceCount;
    }
}

void Mesh::OptimizeAttributeSort() {
    // Holds the old triangle number for each new place: attributes 1, 0, 1, 0 give 1, 3, 0, 2.
    std::vector<uint32_t> order(attributes.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return attributes[a] < attributes[b]; });
    const uint32_t indexSize = indices->IndexSize();
    // Triangles are written back into the same buffer, so they must be read from a copy.
    const std::vector<uint8_t> before(indices->Contents().begin(), indices->Contents().end());
    auto* out = static_cast<uint8_t*>(indices->Lock());
    // A failed lock leaves indices, attributes and table as they were, still matching.
    if (out == nullptr) {
        return;
    }
    std::vector<uint32_t> sorted(attributes.size());
    for (size_t face = 0; face < order.size(); ++face) {
        std::memcpy(out + face * 3 * indexSize, before.data() + size_t(order[face]) * 3 * indexSize,
                    3 * indexSize);
        sorted[face] = attributes[order[face]];
    }
    indices->Unlock();
    attributes = std::move(sorted);
    BuildTable();
}

bool Mesh::DrawSubset(uint32_t attributeId) {
    GpuDevice& device = GetDevice();
    device.SetStreamSource(vertices.get(), VertexSize(format));
    device.SetIndices(indices.get());
    device.SetVertexFormat(format);
    bool ok = true;
    for (const MeshAttributeRange& range : table) {
        if (range.attributeId == attributeId && range.faceCount > 0) {
            // The call stands before ok, so one failed range does not keep the later ones from
            // being drawn.
            ok = device.DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, range.vertexStart,
                                             range.vertexCount, range.faceStart * 3, range.faceCount) &&
                 ok;
        }
    }
    return ok;
}
