/*
 * Draws a sky layer as a textured cube around the camera. The cube's corners and indices are
 * computed once at start-up; each constructor copies them into buffers of its own and begins
 * loading the picture. TakePicture has to be called later to move the finished picture into
 * texture. For a draw, SetEffectParameters places the cube with LocalWorld and hands over colour
 * and texture, then Draw issues the triangles.
 */
#include "render/SkyBox.h"

#include "base/Debug.h"
#include "render/Camera.h"
#include "render/Effect.h"

#include <cstring>
#include <fmt/format.h>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// Four corners per face, normals pointing inwards; the sides sample the lower-left quarter of the
// atlas, the top the upper-right quarter and the bottom the upper-left one.
constexpr Vector2 kSideUv[4] = {{0, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0.5f, 1}};
constexpr Vector2 kTopUv[4] = {{0.5f, 0}, {1, 0}, {0.5f, 0.5f}, {1, 0.5f}};
constexpr Vector2 kBottomUv[4] = {{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}};

// Corners run upper left, upper right, lower left, lower right as the picture is seen from inside,
// the order in which the uv tables list their atlas quarter.
struct Face {
    Vector3 corners[4];
    Vector3 normal;
    const Vector2* uv;
};

constexpr Face kFaces[6] = {
    {{{0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}},
     {0, 0, 1},
     kSideUv},
    {{{-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}},
     {0, 0, -1},
     kSideUv},
    {{{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}},
     {-1, 0, 0},
     kSideUv},
    {{{-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}},
     {1, 0, 0},
     kSideUv},
    {{{0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}},
     {0, -1, 0},
     kTopUv},
    {{{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}},
     {0, 1, 0},
     kBottomUv},
};

// A cube has eight corners, but a corner's normal and uv differ from face to face, so each face
// gets four vertices of its own. Face f occupies 4 * f to 4 * f + 3, which BuildIndices relies on.
std::array<PositionNormalUvVertex, SkyBox::kVertexCount> BuildVertices() {
    std::array<PositionNormalUvVertex, SkyBox::kVertexCount> vertices{};
    for (uint32_t f = 0; f < 6; ++f) {
        for (uint32_t k = 0; k < 4; ++k) {
            vertices[4 * f + k] = {kFaces[f].corners[k], kFaces[f].normal, kFaces[f].uv[k]};
        }
    }
    return vertices;
}

std::array<uint16_t, SkyBox::kIndexCount> BuildIndices() {
    std::array<uint16_t, SkyBox::kIndexCount> indices{};
    for (uint16_t f = 0; f < 6; ++f) {
        const uint16_t b = uint16_t(4 * f);
        // Two triangles share the diagonal from corner 1 to corner 2 and wind the same way: face 1
        // has b = 4 and gives 4, 5, 6 and 6, 5, 7.
        const uint16_t face[6] = {
            b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
        std::memcpy(&indices[6 * f], face, sizeof(face));
    }
    return indices;
}

// sizeof(data) is the whole content only because both callers pass a std::array; a std::vector
// would give the size of its handle. The buffer must hold at least that many bytes.
template <typename Buffer, typename Data> bool Fill(Buffer* buffer, const Data& data) {
    if (buffer == nullptr) {
        return false;
    }
    void* bytes = buffer->Lock();
    if (bytes == nullptr) {
        return false;
    }
    std::memcpy(bytes, data.data(), sizeof(data));
    return buffer->Unlock();
}

Vector3 CameraEye() {
    return Camera::Instance != nullptr ? Camera::Instance->eye : Vector3{};
}

} // namespace

const std::array<PositionNormalUvVertex, SkyBox::kVertexCount> SkyBox::kVertices = BuildVertices();
const std::array<uint16_t, SkyBox::kIndexCount> SkyBox::kIndices = BuildIndices();

std::string SkyImagePath(int32_t resourceId) {
    return fmt::format("resources/textures/sky/layer{}.png", resourceId - 3000);
}

SkyBox::SkyBox(int32_t resourceId) : resourceId(resourceId) {
    objectType = ObjectType::Other;
    inputEnabled = false;
    AttachEffect("SKYBOX");
    // Large pictures: read on a worker while the first frames draw. Each keeps its own size: the
    // base layer's 2 × 2 of one colour looks no different stretched, and stretched it cost a
    // 2048 × 2048 chain of fresh memory, filtered and uploaded.
    picture = std::make_unique<BackgroundTexture>(SkyImagePath(resourceId), 0, 0);
    vertexBuffer = GetDevice().CreateVertexBuffer(sizeof(kVertices));
    indexBuffer = GetDevice().CreateIndexBuffer(sizeof(kIndices), IndexFormat::Index16);
    const bool vertices = Fill(vertexBuffer.get(), kVertices);
    const bool indices = Fill(indexBuffer.get(), kIndices);
    if (vertices && indices) {
        DebugPrint("[ SkyBox ] {} : 初期化に成功しました\n", resourceId);
    } else {
        DebugPrint("[ SkyBox ] {} : 初期化に失敗しました\n", resourceId);
    }
}

// False does not mean that nothing was taken: a picture already uploaded is moved into texture
// even when mayUpload is false, and the call still returns false. After a take, picture is null
// and later calls stop at the first test.
bool SkyBox::TakePicture(bool mayUpload) {
    if (picture == nullptr || !picture->Ready()) {
        return false;
    }
    const bool uploads = !picture->Uploaded();
    if (uploads && !mayUpload) {
        return false;
    }
    // A missing picture leaves the layer untextured, without a message.
    texture = picture->Texture();
    picture.reset();
    return uploads;
}

Matrix SkyBox::LocalWorld() const {
    const float edge = size + 512.0f;
    const Vector3 centre = CameraEye() + offset;
    // Scaled and turned about its own centre first, then moved; translating earlier would swing
    // the cube around the origin. With size 0 the edge is 512, so the unit cube's faces at ±0.5
    // land 256 from the centre.
    return MatrixScaling(edge, edge, edge) *
           MatrixRotationYawPitchRoll(yaw * kRadiansPerDegree, pitch * kRadiansPerDegree,
                                      roll * kRadiansPerDegree) *
           MatrixTranslation(centre.x, centre.y, centre.z);
}

void SkyBox::SetEffectParameters(Effect* drawing) {
    SetCameraMatrices();
    drawing->SetMatrix("mat_LocalWorld", LocalWorld());
    drawing->SetTexture("tex_Diffuse", texture.get());
    drawing->SetVector("mulColor", mulColor);
    drawing->SetTechnique("Main");
}

bool SkyBox::Draw(Effect*) {
    // A faded-out layer changes no pixel; the software renderer would still shade the whole screen.
    if (mulColor.w <= 0.0f) {
        return true;
    }
    GpuDevice& device = GetDevice();
    device.SetStreamSource(vertexBuffer.get(), sizeof(PositionNormalUvVertex));
    device.SetIndices(indexBuffer.get());
    device.SetVertexFormat(VertexFormat::PositionNormalUv);
    device.DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, kVertexCount, 0, kIndexCount / 3);
    return true;
}
