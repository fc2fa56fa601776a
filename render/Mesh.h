#pragma once
#include "platform/GpuDevice.h"

#include <memory>
#include <vector>

// A contiguous run of triangles sharing one attribute (subset id), and the vertices they use.
struct MeshAttributeRange {
    uint32_t attributeId = 0;
    uint32_t faceStart = 0;
    uint32_t faceCount = 0;
    uint32_t vertexStart = 0;
    uint32_t vertexCount = 0;
};

// Indexed triangles with one attribute per triangle; DrawSubset draws the triangles of one
// attribute. Index buffers are 16-bit unless there are more vertices than that can address.
class Mesh {
public:
    // Null when the device cannot make the buffers.
    static std::unique_ptr<Mesh> Create(uint32_t faceCount, uint32_t vertexCount, VertexFormat format);

    GpuVertexBuffer* VertexBuffer() const { return vertices.get(); }
    GpuIndexBuffer* IndexBuffer() const { return indices.get(); }
    VertexFormat Format() const { return format; }
    uint32_t FaceCount() const { return uint32_t(attributes.size()); }
    uint32_t VertexCount() const;

    // One attribute per triangle, to fill; unlocking regroups the attribute table.
    uint32_t* LockAttributeBuffer();
    void UnlockAttributeBuffer();

    // Reorders the triangles by attribute (keeping their order within one), so that each subset
    // is a single range and draws with one call.
    void OptimizeAttributeSort();
    const std::vector<MeshAttributeRange>& AttributeTable() const { return table; }

    // False when a draw call fails; an attribute no triangle has draws nothing and succeeds.
    bool DrawSubset(uint32_t attributeId);

private:
    Mesh() = default;
    void BuildTable();
    uint32_t IndexAt(uint32_t i) const;

    VertexFormat format = VertexFormat::PositionNormalUv;
    std::shared_ptr<GpuVertexBuffer> vertices;
    std::shared_ptr<GpuIndexBuffer> indices;
    std::vector<uint32_t> attributes;
    std::vector<MeshAttributeRange> table;
};
