/*
 * Runs a burst of paper pieces from creation to release. The constructor registers the burst and
 * builds one quad per piece; Emit fills the motion arrays, which share the piece's index with the
 * buffers; EventTick moves the pieces and EventDraw draws them through the ACTOR effect. Set
 * origin and call Emit before the first unfrozen tick, because a burst with no placed pieces
 * counts as finished and is released. Release sets count to 0, so a later Emit places nothing.
 */
#include "render/Particle.h"

#include "engine/PlayState.h"
#include "render/Effect.h"
#include "render/HLSL.h"
#include "render/LightColor.h"
#include "render/TextureLoader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// A strip of ten colours; every piece shows one of them.
const char* const kStripPath = "resources/textures/particle/paper-shower.png";
constexpr uint32_t kStripColours = 10;
constexpr float kDegreesPerRadian = 57.295776f;

constexpr PositionNormalUvVertex kQuad[4] = {
    {{0.5f, 0.5f, -0.5f}, {0, 0, 1}, {0, 0.5f}},
    {{-0.5f, 0.5f, -0.5f}, {0, 0, 1}, {0.5f, 0.5f}},
    {{0.5f, -0.5f, -0.5f}, {0, 0, 1}, {0, 1}},
    {{-0.5f, -0.5f, -0.5f}, {0, 0, 1}, {0.5f, 1}},
};
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

template <typename Buffer> bool Fill(Buffer& buffer, const void* data, size_t size) {
    void* bytes = buffer.Lock();
    if (bytes == nullptr) {
        return false;
    }
    std::memcpy(bytes, data, size);
    return buffer.Unlock();
}

} // namespace

// low must not exceed high, as the distribution requires. Each thread has its own engine, so no
// lock is needed.
int32_t RandomInt(int32_t low, int32_t high) {
    // One engine per thread, seeded once from the system: seeding a fresh engine for every number
    // cost the congratulation's showers about 9 ms of every frame.
    thread_local std::mt19937 engine(std::random_device{}());
    return std::uniform_int_distribution<int32_t>(low, high)(engine);
}

Particle::Particle(uint64_t pieces) : count(pieces) {
    objectType = ObjectType::Other;
    inputEnabled = false;
    Bursts.push_back(this);
    AttachEffect("PIBO");
    texture = CreateTextureFromFileEx(kStripPath, kStripColours, 1);
    if (texture) {
        BuildPieces();
    }
}

Particle::~Particle() {
    std::erase(Bursts, this);
}

void Particle::BuildPieces() {
    GpuDevice& device = GetDevice();
    for (uint64_t i = 0; i < count; ++i) {
        PositionNormalUvVertex quad[4];
        std::copy(std::begin(kQuad), std::end(kQuad), quad);
        const float column = float(RandomInt(0, kStripColours - 1)) / kStripColours;
        for (PositionNormalUvVertex& vertex : quad) {
            // Squeezes the quad's 0 to 0.5 into one tenth of the strip: colour 3 gives u from 0.30
            // to 0.35.
            vertex.uv.x = vertex.uv.x / kStripColours + column;
        }
        std::shared_ptr<GpuVertexBuffer> vertices = device.CreateVertexBuffer(sizeof(quad));
        std::shared_ptr<GpuIndexBuffer> indices =
            vertices ? device.CreateIndexBuffer(sizeof(kQuadIndices), IndexFormat::Index16) : nullptr;
        // Stops at the first failure, before either list grows, so both stay equally long and
        // entry i belongs to piece i.
        if (!indices || !Fill(*vertices, quad, sizeof(quad)) ||
            !Fill(*indices, kQuadIndices, sizeof(kQuadIndices))) {
            return;
        }
        vertexBuffers.push_back(std::move(vertices));
        indexBuffers.push_back(std::move(indices));
    }
}

void Particle::Emit() {
    positions.clear();
    rotations.clear();
    speeds.clear();
    fallSpeeds.clear();
    for (uint64_t i = 0; i < count; ++i) {
        positions.push_back(origin + Vector3{0, 3, 0});
        rotations.push_back({});
        speeds.push_back(4.0f);
        // Between -0.2 and -0.1; EventTick subtracts it from the height, so the piece rises at
        // first.
        fallSpeeds.push_back(-float(RandomInt(10, 20)) / 100.0f);
    }
}

void Particle::Release() {
    vertexBuffers.clear();
    indexBuffers.clear();
    positions.clear();
    rotations.clear();
    speeds.clear();
    fallSpeeds.clear();
    texture.reset();
    count = 0;
    released = true;
}

void Particle::ReleaseAll() {
    // Release leaves Bursts alone, so the loop is not disturbed; a burst leaves the list only in
    // its destructor.
    for (Particle* burst : Bursts) {
        burst->Release();
    }
}

void Particle::SetEffectParameters(Effect* drawing) {
    SetCameraMatrices();
    // The draw pass uses another effect than the one attached; it needs the camera too.
    if (drawing != effect) {
        drawing->SetMatrix("mat_World", matWorld);
        drawing->SetMatrix("mat_View", matView);
        drawing->SetMatrix("mat_Proj", matProj);
    }
    lightColor = GlobalLightColor();
    drawing->SetVector("lightColor", lightColor);
    drawing->SetTexture("tex_Diffuse", texture.get());
    drawing->SetVector("mulColor", {1, 1, 1, 1});
    drawing->SetTechnique("Main");
}

bool Particle::Draw(Effect* drawing) {
    if (count == 0) {
        return false;
    }
    GpuDevice& device = GetDevice();
    // Tumbling pieces turn their backs to the camera, and those must show too.
    device.states.cullMode = CullMode::None;
    // Pieces whose quad could not be built have no buffers and are never drawn.
    const size_t pieces = DrawablePieces();
    for (size_t i = 0; i < pieces; ++i) {
        const Vector3& p = positions[i];
        if (p.y < kFloor) {
            continue;
        }
        const Vector3& r = rotations[i];
        // Scaling and turning come before the move, so a piece tumbles around its own position
        // instead of the world origin.
        const Matrix world = MatrixScaling(0.5f, 0.5f, 1.0f) * MatrixRotationX(r.x) * MatrixRotationY(r.y) *
                             MatrixRotationZ(r.z) * MatrixTranslation(p.x, p.y, p.z);
        drawing->SetMatrix("mat_LocalWorld", world);
        // The matrix differs for each piece, so it is committed before each draw call.
        drawing->CommitChanges();
        device.SetStreamSource(vertexBuffers[i].get(), sizeof(PositionNormalUvVertex));
        device.SetIndices(indexBuffers[i].get());
        device.SetVertexFormat(VertexFormat::PositionNormalUv);
        device.DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 2);
    }
    device.states.cullMode = CullMode::CounterClockwise;
    return true;
}

bool Particle::AnyPieceAboveTheFloor() const {
    const size_t pieces = DrawablePieces();
    for (size_t i = 0; i < pieces; ++i) {
        // The same limit as in Draw, so a burst is not released while a piece would still be
        // drawn.
        if (positions[i].y >= kFloor) {
            return true;
        }
    }
    return false;
}

void Particle::EventDraw() {
    if (HLSL* actor = HLSL::Find("ACTOR")) {
        actor->DrawOne(this);
    }
}

void Particle::EventTick(float seconds) {
    if (IsGameFrozen()) {
        return;
    }
    const size_t pieces = positions.size();
    for (size_t i = 0; i < pieces; ++i) {
        // The speed starts at 4 and loses 0.05 per tick; without the lower limit it would turn
        // negative and pull pieces back inwards.
        speeds[i] = std::clamp(speeds[i], 0.1f, 100.0f);
        // The angle is in radians although the circle is cut in 360 parts: a scatter, not a ring.
        const float angle = float(360.0 / double(count) * double(i));
        const Vector3 direction = Vec3Normalize({std::cos(angle), 0, std::sin(angle)});
        // At speed 4 one tick moves a piece 0.002 to 0.2 outwards, however long the tick was.
        positions[i] += direction * (float(RandomInt(1, 100)) * 0.0005f * speeds[i]);
        speeds[i] -= 0.05f;
    }
    for (Vector3& rotation : rotations) {
        rotation.x += float(RandomInt(1, 70)) * 0.0001f * kDegreesPerRadian;
        rotation.z += float(RandomInt(1, 70)) * 0.0001f * kDegreesPerRadian;
    }
    for (size_t i = 0; i < pieces; ++i) {
        positions[i].y -= fallSpeeds[i];
        // Only the fall uses the tick's length: 0.1 seconds adds about 0.008 to 0.157.
        fallSpeeds[i] += float(RandomInt(1, 20)) * 0.08f * 9.807f * seconds * seconds;
    }
    // A burst with nothing left to show gives its resources back.
    if (count != 0 && !AnyPieceAboveTheFloor()) {
        Release();
    }
}
