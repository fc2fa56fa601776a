/*
 * Exercises loading models from .x text, drawing them subset by subset, sharing them between users
 * and building their collision hulls, with a device that records draws. Typically a test writes a
 * small file into a scratch folder, passes its path to the mesh cache, then inspects the recorded
 * draws or the cache's own containers. Those containers are keyed by path and keep their state
 * through a test, so the order of writes, draws and user changes matters: rewriting a file after a
 * load shows whether the cache or the disk answered. The loader tests at the end skip the cache
 * and compare vertices directly with the corners written.
 */
#include "platform/ModelLoader.h"
#include "render/Meshes.h"
#include "render/support/Fixtures.h"
#include "render/support/RecordingDevice.h"
#include "support/DebugRecorder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// The colours differ in alpha as well, so comparing diffuse also checks that the fourth component
// survives the file.
const Vector4 kRed{1, 0, 0, 1};
const Vector4 kBlue{0, 0, 1, 0.5f};

// Two unit quads side by side at z = 0, left one red, right one blue, clockwise seen from −z.
const std::vector<XQuad> kTwoQuads = {
    {{{-1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {-1, 0, 0}}, 0},
    {{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, 1},
};

// Copies one vertex out of the raw buffer bytes, so it is valid just for draws in the
// PositionNormalUv layout. Vertex 5, for example, starts at byte 5 × 32 = 160.
Vector3 Position(const RecordedDraw& draw, uint32_t vertex) {
    PositionNormalUvVertex v;
    std::memcpy(&v, draw.vertices->Contents().data() + size_t(vertex) * sizeof(v), sizeof(v));
    return v.position;
}

class MeshesTest : public ::testing::Test {
protected:
    MeshesTest() { GetDevice().UseProgram(&program); }
    // Declared before the meshes, so the recording device is constructed first and destroyed last;
    // the meshes and the buffers they hold stay within its lifetime.
    ScopedRecordingDevice gpu;
    RecordingProgram program{"", ""};
    Meshes meshes;
    ScratchFolder folder;
};

TEST_F(MeshesTest, BoxSubsetsAreItsSixFacesWoundClockwiseFromOutside) {
    meshes.BuildBoxMesh();
    ASSERT_NE(meshes.boxMesh, nullptr);
    EXPECT_EQ(meshes.boxMesh->VertexCount(), 24u);
    EXPECT_EQ(meshes.boxMesh->FaceCount(), 12u);
    EXPECT_EQ(meshes.boxMesh->IndexBuffer()->Format(), IndexFormat::Index16);
    EXPECT_EQ(meshes.boxMesh->AttributeTable().size(), 6u);

    // The position in this array is the subset number: −z, +z, +x, −x, +y, −y. Code that draws a
    // single face by number depends on this order.
    const Vector3 outward[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (uint32_t face = 0; face < 6; ++face) {
        gpu.device.draws.clear();
        ASSERT_TRUE(meshes.boxMesh->DrawSubset(face));
        ASSERT_EQ(gpu.device.draws.size(), 1u) << "one draw call per face";
        const RecordedDraw& draw = gpu.device.draws[0];
        EXPECT_EQ(draw.format, VertexFormat::PositionNormalUv);
        EXPECT_EQ(draw.stride, 32u);
        const std::vector<uint32_t> indices = draw.VertexIndices();
        ASSERT_EQ(indices.size(), 6u);
        // Takes the six indices as two triangles. For the −z face, corners (−0.5, 0.5), (0.5,
        // 0.5), (0.5, −0.5) give edges (1, 0, 0) and (1, −1, 0), whose cross product is (0, 0,
        // −1), the outward normal.
        for (size_t t = 0; t < 6; t += 3) {
            const Vector3 a = Position(draw, indices[t]), b = Position(draw, indices[t + 1]),
                          c = Position(draw, indices[t + 2]);
            // In left-handed space a triangle clockwise seen from outside has (B − A) × (C − A) outward.
            EXPECT_EQ(Vec3Normalize(Cross(b - a, c - a)), outward[face]) << "face " << face;
        }
        for (uint32_t index : indices) {
            PositionNormalUvVertex v;
            std::memcpy(&v, draw.vertices->Contents().data() + index * 32, 32);
            // Four vertices belong to each face and none are shared, since each corner needs the
            // normal of its own face: indices 0 to 3 are face 0, 20 to 23 are face 5.
            EXPECT_EQ(index / 4, face);
            EXPECT_EQ(v.normal, outward[face]);
            // Each vertex lies half a unit out along its face normal, which makes the box a unit
            // cube centred on the origin.
            EXPECT_EQ(Dot(v.position, outward[face]), 0.5f);
        }
    }
    EXPECT_EQ(outward[4], (Vector3{0, 1, 0})) << "subset 4 is the top";
}

TEST_F(MeshesTest, BoxSideFacesRunTheirTextureFromTopLeftAsSeenFromOutside) {
    // Stops before faces 4 and 5: their normals are parallel to the up vector, so the cross
    // product below would be zero and give no direction to the right.
    for (uint32_t face = 0; face < 4; ++face) {
        const PositionNormalUvVertex* v = &kBoxVertices[face * 4];
        // For face 0 the normal is (0, 0, −1), so this is (0, 1, 0) × (0, 0, 1) = (1, 0, 0): a
        // viewer in front of that face has +x on the right.
        const Vector3 right = Cross({0, 1, 0}, -v[0].normal); // left-handed: up × viewing direction
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Compares every ordered pair of corners. Pairs at the same horizontal place are
                // skipped here, and pairs at the same height below, so the check does not depend
                // on the order of the four vertices.
                if (Dot(v[j].position - v[i].position, right) > 0) {
                    EXPECT_GT(v[j].uv.x, v[i].uv.x) << "face " << face;
                }
                if (v[j].position.y < v[i].position.y) {
                    EXPECT_GT(v[j].uv.y, v[i].uv.y) << "face " << face;
                }
            }
        }
    }
}

TEST_F(MeshesTest, AMissingModelFailsAndIsNeverTriedAgain) {
    const std::string path = folder.Path("late.x");
    DebugRecorder debugLog;
    EXPECT_FALSE(meshes.Draw(path));
    EXPECT_EQ(meshes.failedPaths, (std::set<std::string, std::less<>>{path}));

    // The file is now valid, so the second refusal can come only from the remembered failure and
    // not from the disk.
    folder.Write("late.x", XModelText(kTwoQuads, {kRed, kBlue})); // appears too late
    EXPECT_FALSE(meshes.Draw(path));
    EXPECT_TRUE(meshes.meshes.empty());
    EXPECT_EQ(meshes.failedPaths.size(), 1u);
    EXPECT_TRUE(gpu.device.draws.empty());

    const std::string garbage = folder.Path("garbage.x");
    // This file exists but ends inside its mesh, so it covers a failed parse where the first path
    // covered a failed open.
    folder.Write("garbage.x", "xof 0303txt 0032\nMesh {");
    EXPECT_FALSE(meshes.Draw(garbage));
    EXPECT_EQ(meshes.failedPaths.size(), 2u);

    // Each failed file is named once on the debug output, with the loader's reason.
    const std::string debug = debugLog.Text();
    // The first path was drawn twice, so the second search, starting one character past the first
    // hit, would catch a message repeated on the later attempt.
    for (const std::string& failed : {path, garbage}) {
        const std::string line = "[ Meshes ] " + failed + ": cannot be loaded (";
        const size_t first = debug.find(line);
        EXPECT_NE(first, std::string::npos) << debug;
        EXPECT_EQ(debug.find(line, first + 1), std::string::npos) << debug;
    }
}

TEST_F(MeshesTest, AModelDrawsEachMaterialSubsetWithItsColourInOrder) {
    folder.Write("two.x", XModelText(kTwoQuads, {kRed, kBlue}));
    const std::string path = folder.Path("two.x");
    // Differs from both materials in the file, so a draw that left its last material on the device
    // would show up in the final comparison.
    Material before;
    before.diffuse = {0.25f, 0.5f, 0.75f, 1};
    GetDevice().SetMaterial(before);

    ASSERT_TRUE(meshes.Draw(path));

    const MeshEntry& entry = meshes.meshes.at(path);
    EXPECT_EQ(entry.materialCount, 2u);
    const auto& draws = gpu.device.draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].material.diffuse, kRed);
    EXPECT_EQ(draws[1].material.diffuse, kBlue);
    EXPECT_EQ(draws[0].material.power, 8.0f);
    EXPECT_EQ(draws[0].material.specular, (Vector4{0.5f, 0.5f, 0.5f, 1}));
    for (size_t d = 0; d < 2; ++d) {
        ASSERT_EQ(draws[d].count, 6u);
        for (uint32_t index : draws[d].VertexIndices()) {
            const float x = Position(draws[d], index).x;
            // Both quads own corners on the shared edge x = 0, which is why the two comparisons
            // include zero.
            EXPECT_TRUE(d == 0 ? x <= 0 : x >= 0) << "subset " << d << " holds its own quad";
        }
    }
    EXPECT_EQ(GetDevice().GetMaterial(), before);

    // Drawn again from the cache.
    ASSERT_TRUE(meshes.Draw(path));
    EXPECT_EQ(meshes.meshes.size(), 1u);
}

// A closed cube of the given half size as six quads.
std::vector<XQuad> Cube(float h) {
    // Corners run clockwise seen from outside, with the sides in the same order as the box
    // subsets. All six use material 0, so the whole cube is one subset and one draw call.
    return {
        {{{-h, h, -h}, {h, h, -h}, {h, -h, -h}, {-h, -h, -h}}, 0},
        {{{h, h, h}, {-h, h, h}, {-h, -h, h}, {h, -h, h}}, 0},
        {{{h, h, -h}, {h, h, h}, {h, -h, h}, {h, -h, -h}}, 0},
        {{{-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-h, -h, h}}, 0},
        {{{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}}, 0},
        {{{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, 0},
    };
}

TEST_F(MeshesTest, OneFileIsLoadedOnceWithOneHullWhicheverStringNamesIt) {
    folder.Write("cube.x", XModelText(Cube(0.5f), {kRed}));
    const std::string first = folder.Path("cube.x");
    const std::string second = folder.Path("cube.x");
    // Makes sure the two equal paths live at different addresses; otherwise a cache keyed by
    // pointer would pass too.
    ASSERT_NE(first.c_str(), second.c_str());
    ASSERT_TRUE(meshes.Draw(first));

    // A second load would show the file as it is now.
    folder.Write("cube.x", XModelText(Cube(0.5f), {kBlue}));
    gpu.device.draws.clear();
    ASSERT_TRUE(meshes.Draw(second));
    ASSERT_EQ(gpu.device.draws.size(), 1u);
    EXPECT_EQ(gpu.device.draws[0].material.diffuse, kRed);
    EXPECT_EQ(meshes.meshes.size(), 1u);
    EXPECT_EQ(meshes.hullJobs.size(), 1u);
    const HullJob* hull = meshes.CollisionHull(first);
    ASSERT_NE(hull, nullptr);
    // Pointer equality shows that both strings reach the same job, not two hulls of equal shape.
    EXPECT_EQ(meshes.CollisionHull(second), hull);
}

TEST_F(MeshesTest, EveryFileGetsAHullOfItsOwnShape) {
    folder.Write("small.x", XModelText(Cube(0.5f), {kRed}));
    folder.Write("large.x", XModelText(Cube(2.0f), {kRed}));
    const std::string small = folder.Path("small.x"), large = folder.Path("large.x");
    const HullJob* smallHull = meshes.CollisionHull(small);
    const HullJob* largeHull = meshes.CollisionHull(large);
    ASSERT_NE(smallHull, nullptr);
    ASSERT_NE(largeHull, nullptr);
    // A cube's hull has six square sides, each split into two triangles.
    EXPECT_EQ(smallHull->faces.size(), 12u);
    // The radius reaches a corner: 0.5 × √3 ≈ 0.866 for the small cube and 2 × √3 ≈ 3.464 for the
    // large one. A hull shared by mistake would fail one of the two.
    EXPECT_NEAR(smallHull->radius, 0.866f, 1e-3f);
    EXPECT_NEAR(largeHull->radius, 3.464f, 1e-3f);
    EXPECT_EQ(meshes.hullJobs.size(), 2u);
}

TEST_F(MeshesTest, TheLastUserOfAFileFreesItsMeshAndHull) {
    folder.Write("cube.x", XModelText(Cube(0.5f), {kRed}));
    folder.Write("other.x", XModelText(Cube(2.0f), {kRed}));
    const std::string cube = folder.Path("cube.x"), other = folder.Path("other.x");
    for (int user = 0; user < 3; ++user) {
        meshes.AddUser(std::string(cube)); // each actor with a string of its own
    }
    meshes.AddUser(other);
    ASSERT_NE(meshes.CollisionHull(cube), nullptr);
    ASSERT_NE(meshes.CollisionHull(other), nullptr);

    meshes.RemoveUser(cube);
    meshes.RemoveUser(cube);
    // GetConvexHull reports just what is already held. CollisionHull would load the file again and
    // hide whether it had been freed.
    EXPECT_NE(meshes.GetConvexHull(cube), nullptr) << "one user left";
    meshes.RemoveUser(cube);
    EXPECT_EQ(meshes.GetConvexHull(cube), nullptr);
    EXPECT_EQ(meshes.meshes.count(cube), 0u);
    EXPECT_EQ(meshes.hullJobs.count(cube), 0u);
    EXPECT_NE(meshes.GetConvexHull(other), nullptr) << "another file's users keep theirs";

    // Removing more than was added, or a path nobody added, changes nothing.
    meshes.RemoveUser(cube);
    meshes.RemoveUser(folder.Path("never-added.x"));
    // Only the other file is left: a path whose count reaches zero loses its entry, and removing
    // an unknown path does not create one.
    EXPECT_EQ(meshes.users.size(), 1u);
    EXPECT_NE(meshes.GetConvexHull(other), nullptr);

    // A new user after the last one left loads the file as it is now.
    folder.Write("cube.x", XModelText(Cube(0.5f), {kBlue}));
    meshes.AddUser(cube);
    gpu.device.draws.clear();
    ASSERT_TRUE(meshes.Draw(cube));
    ASSERT_EQ(gpu.device.draws.size(), 1u);
    EXPECT_EQ(gpu.device.draws[0].material.diffuse, kBlue);
}

// Failures outlive user counts. When the last user leaves, a loaded mesh is dropped but a failed
// path is kept, so a new user causes neither another attempt nor a second message.
TEST_F(MeshesTest, AFailedFileStaysFailedAfterItsUsersLeave) {
    const std::string missing = folder.Path("missing.x");
    DebugRecorder debugLog;
    meshes.AddUser(missing);
    EXPECT_FALSE(meshes.Draw(missing));
    meshes.RemoveUser(missing);
    meshes.AddUser(missing);
    EXPECT_FALSE(meshes.Draw(missing));
    EXPECT_EQ(meshes.CollisionHull(missing), nullptr);
    const std::string debug = debugLog.Text();
    const std::string line = "[ Meshes ] " + missing + ": cannot be loaded (";
    const size_t first = debug.find(line);
    EXPECT_NE(first, std::string::npos) << debug;
    EXPECT_EQ(debug.find(line, first + 1), std::string::npos) << debug;
    EXPECT_TRUE(meshes.meshes.empty());
    EXPECT_TRUE(meshes.hullJobs.empty());
}

TEST_F(MeshesTest, TheCollisionHullIsThereInTheCallThatFirstAsksForIt) {
    folder.Write("cube.x", XModelText(Cube(0.5f), {kRed}));
    const std::string cube = folder.Path("cube.x");
    ASSERT_EQ(meshes.GetConvexHull(cube), nullptr) << "never drawn";
    gpu.device.draws.clear();

    // Unlike the lookup above, this call loads the file and waits for the hull, so a caller can
    // collide with a model that has not been drawn yet.
    const HullJob* hull = meshes.CollisionHull(cube);
    ASSERT_NE(hull, nullptr) << "loaded and waited for, without a draw";
    EXPECT_TRUE(hull->Ready());
    EXPECT_EQ(hull->faces.size(), 12u);
    EXPECT_TRUE(gpu.device.draws.empty());
    EXPECT_EQ(meshes.GetConvexHull(cube), hull);
    EXPECT_EQ(meshes.CollisionHull(cube), hull);

    // Too few points for a hull, and no file at all: nothing to collide with.
    folder.Write("flat.x", XModelText({kTwoQuads[0]}, {kRed}));
    const std::string flat = folder.Path("flat.x");
    const std::string missing = folder.Path("missing.x");
    // The quad's four corners all lie at z = 0 and enclose no volume. Callers get nullptr here
    // just as for a missing file, so they must handle it in both cases.
    EXPECT_EQ(meshes.CollisionHull(flat), nullptr);
    EXPECT_EQ(meshes.CollisionHull(missing), nullptr);
}

TEST(ModelLoader, KeepsTheFilesCoordinatesWindingAndTextureCoordinates) {
    ScratchFolder folder;
    const std::vector<XQuad> quad = {{{{1, 2, 3}, {4, 2, 3}, {4, -1, 3}, {1, -1, 3}}, 0}};
    folder.Write("quad.x", XModelText(quad, {kRed}));
    std::string error;
    const auto model = LoadModelFile(folder.Path("quad.x"), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->indices.size(), 6u);
    // Looks corners up through the index list, so the test holds however the loader orders or
    // merges its vertices.
    const auto corner = [&](size_t i) { return model->vertices[model->indices[i]]; };
    // The quad splits as (0, 1, 2), (0, 2, 3) of its corners, in the file's order.
    const int expected[6] = {0, 1, 2, 0, 2, 3};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(corner(i).position, quad[0].corners[expected[i]]) << i;
        EXPECT_EQ(corner(i).uv, uvs[expected[i]]) << i;
        // The corners run clockwise seen from −z: edges (3, 0, 0) and (3, −3, 0) have the cross
        // product (0, 0, −9), which normalizes to (0, 0, −1).
        EXPECT_EQ(corner(i).normal, (Vector3{0, 0, -1})) << i;
    }
    ASSERT_EQ(model->materials.size(), 1u);
    EXPECT_EQ(model->materials[0].material.diffuse, kRed);
    ASSERT_EQ(model->subsets.size(), 1u);
    EXPECT_EQ(model->subsets[0].indexCount, 6u);
}

TEST(ModelLoader, PlacesMeshesWhereTheirFramesPutThem) {
    ScratchFolder folder;
    const std::vector<XQuad> quad = {{{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, 0}};
    // A quarter turn about y (left-handed: x goes to −z), then 10 along x.
    const Matrix frame = MatrixRotationY(1.5707964f) * MatrixTranslation(10, 0, 0);
    folder.Write("framed.x", XModelText(quad, {kRed}, frame));
    std::string error;
    const auto model = LoadModelFile(folder.Path("framed.x"), error);
    ASSERT_TRUE(model) << error;
    // Exact comparison would fail here, because the rounded quarter turn leaves a tiny cosine
    // instead of zero.
    const auto near = [](Vector3 a, Vector3 b) { return Length(a - b) < 1e-5f; };
    std::vector<Vector3> positions;
    for (uint32_t index : model->indices) {
        positions.push_back(model->vertices[index].position);
    }
    EXPECT_TRUE(near(positions[1], Vec3TransformCoord({1, 1, 0}, frame)))
        << positions[1].x << " " << positions[1].z;
    // Worked by hand as a check on the matrix itself: the turn takes (1, 1, 0) to (0, 1, −1), and
    // the shift then makes it (10, 1, −1).
    EXPECT_TRUE(near(positions[1], {10, 1, -1}));
    // Normals take the frame's rotation but not its translation: (0, 0, −1) turns to (−1, 0, 0),
    // with no 10 added.
    const Vector3 normal = model->vertices[model->indices[0]].normal;
    EXPECT_TRUE(near(normal, {-1, 0, 0})) << normal.x << " " << normal.y << " " << normal.z;
}

} // namespace
