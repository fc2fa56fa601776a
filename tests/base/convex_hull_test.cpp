/*
 * Runs CreateConvexHull and StartHullJob on small fixed shapes and on sphere clouds, and checks
 * the hull through its triangles alone. Pairing up directed edges shows that the surface is
 * closed, the set of corners shows which points were kept, and distances to the face planes show
 * that no point sticks out. A shared runner keeps the job, the return value and the captured debug
 * text of one call together, so success and failure can be judged from all three. The time limit
 * is tested with a substituted clock and needs no waiting; the threaded case polls the job until
 * it is ready.
 */
#include "base/ConvexHull.h"

#include "support/DebugRecorder.h"
#include "tests/base/support/HullShapes.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

using Key = std::tuple<float, float, float>;
Key KeyOf(const Vector3& p) {
    return {p.x, p.y, p.z};
}

// The job sits behind a pointer, so a run can be returned by value while the job itself stays at
// one address.
struct HullRun {
    std::unique_ptr<HullJob> job;
    bool result = false;
    std::string debugText;
};

// Takes the points by value and moves them into the job, so a caller's named vector stays intact
// for later comparison. A test that needs control over time passes its own clock.
HullRun RunHull(std::vector<Vector3> points, const HullClock& clock = std::chrono::steady_clock::now) {
    HullRun run{std::make_unique<HullJob>(std::move(points)), false, {}};
    // The recorder must exist before the call, because it receives only what is written during its
    // lifetime. Its text is copied into the run before it is destroyed on return.
    DebugRecorder debugLog;
    run.result = CreateConvexHull(*run.job, clock);
    run.debugText = debugLog.Text();
    return run;
}

// Every directed edge is used once and its reverse once by another face: a closed, consistently
// wound surface.
void ExpectClosed(const std::vector<HullTriangle>& faces) {
    // Faces carry positions rather than indices, so corners are matched by exact coordinates. This
    // works as long as each face holds unrounded copies of the input points. An empty list passes
    // without a single check, so callers also need to check the number of faces or corners.
    std::map<std::pair<Key, Key>, int> edges;
    for (const HullTriangle& f : faces)
        for (auto [from, to] : {std::pair{f.A, f.B}, {f.B, f.C}, {f.C, f.A}})
            ++edges[{KeyOf(from), KeyOf(to)}];
    for (const auto& [edge, count] : edges) {
        // A count of 2 means that two faces run along the edge in the same direction, as happens
        // when one of two neighbours is wound the wrong way.
        EXPECT_EQ(count, 1) << "directed edge used twice";
        // A face (a, b, c) adds ab, bc and ca; the neighbour across ab has to add ba. At a hole
        // the reverse is missing.
        const auto reverse = edges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "edge without its opposite";
    }
}

// A hull vertex belongs to several faces; the set folds these copies into one, so its size is the
// number of distinct vertices.
std::set<Key> Corners(const std::vector<HullTriangle>& faces) {
    std::set<Key> corners;
    for (const HullTriangle& f : faces)
        corners.insert({KeyOf(f.A), KeyOf(f.B), KeyOf(f.C)});
    return corners;
}

// No point lies outside any face plane by more than the tolerance.
void ExpectContains(const std::vector<HullTriangle>& faces, const std::vector<Vector3>& points) {
    for (const HullTriangle& f : faces) {
        // Normalizing turns the dot product below into a distance in world units, so one tolerance
        // fits large and small faces alike. The corner order makes the normal point outward, which
        // is why only the upper side is bounded.
        const Vector3 normal = Vec3Normalize(Cross(f.B - f.A, f.C - f.A));
        for (const Vector3& p : points)
            ASSERT_LE(Dot(normal, p - f.A), 1e-5f);
    }
}

// The bits of the index choose the side on each axis: 1 for x, 2 for y, 4 for z. Corner 5 is
// binary 101, giving (high.x, low.y, high.z). Index tables that refer to these corners depend on
// this order.
std::vector<Vector3> BoxCorners(const Vector3& low, const Vector3& high) {
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back({i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z});
    return corners;
}

constexpr const char* kErrorText = "************* CreateConvexHull ERROR *************";

TEST(ConvexHull, BoxCornersGiveTwelveOutwardTrianglesAndTheDiagonalSphere) {
    const Vector3 low{-1, -2, -3}, high{3, 2, 5};
    // For these corners the middle is (1, 0, 1) and the diagonal (4, 4, 8), so the expected radius
    // is √96 / 2, about 4.9.
    const Vector3 middle = (low + high) * 0.5f;
    const HullRun run = RunHull(BoxCorners(low, high));
    ASSERT_TRUE(run.result);
    EXPECT_TRUE(run.job->finished && run.job->succeeded && run.job->Ready());

    const auto& faces = run.job->faces;
    ASSERT_EQ(faces.size(), 12u);
    ExpectClosed(faces);
    EXPECT_EQ(Corners(faces).size(), 8u);
    for (const HullTriangle& f : faces) {
        // Only the sign of the product matters here, so the normal can stay unnormalized. From the
        // middle of a convex body each face lies in the direction of its outward normal.
        const Vector3 normal = Cross(f.B - f.A, f.C - f.A);
        const Vector3 centroid = (f.A + f.B + f.C) / 3.0f;
        EXPECT_GT(Dot(normal, centroid - middle), 0.0f) << "inward face";
    }
    EXPECT_FLOAT_EQ(run.job->radius, Length(high - low) * 0.5f);
    EXPECT_EQ(run.job->center, middle);
    // The measured time differs from run to run, so the text before and after the number is
    // searched for separately.
    EXPECT_NE(run.debugText.find("\n elapsed : "), std::string::npos);
    EXPECT_NE(run.debugText.find(" ms.\n CreateConvexHull is Complete.\n\n"), std::string::npos);
}

// Enclosed volume, from the signed volumes of the faces seen from the origin.
float EnclosedVolume(const std::vector<HullTriangle>& faces) {
    // A face wound outward as seen from the origin adds its tetrahedron, a flipped one subtracts
    // it. For a unit cube centred on the origin each of the 12 triangles adds 1/12, which makes 1.
    float volume = 0;
    for (const HullTriangle& f : faces)
        volume += Dot(Cross(f.A, f.B), f.C) / 6.0f;
    return volume;
}

// Mesh vertex order repeats corners and changes which of several coplanar candidates comes
// last, so a box's square sides may be split along the other diagonal; the surface is the same.
TEST(ConvexHull, RepeatedVerticesGiveTheSameHullAsDistinctOnes) {
    const std::vector<Vector3> corners = BoxCorners({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    // Indices follow the bit order of BoxCorners: {0, 2, 3, 1} is the low z side, where bit 4 is
    // clear. Six sides of four corners give 24 vertices, so each corner occurs three times.
    const int faceCorners[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                   {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<Vector3> boxMesh;
    for (const auto& face : faceCorners)
        for (int corner : face)
            boxMesh.push_back(corners[corner]);
    const HullRun box = RunHull(boxMesh);
    const HullRun distinctBox = RunHull(corners);
    ASSERT_TRUE(box.result);
    ASSERT_TRUE(distinctBox.result);
    ASSERT_EQ(box.job->faces.size(), 12u);
    ExpectClosed(box.job->faces);
    // Corner set and volume do not depend on which diagonal splits a side, so they can be compared
    // where the face lists cannot.
    EXPECT_EQ(Corners(box.job->faces), Corners(distinctBox.job->faces));
    EXPECT_FLOAT_EQ(EnclosedVolume(box.job->faces), 1.0f);
    EXPECT_FLOAT_EQ(EnclosedVolume(distinctBox.job->faces), 1.0f);
    EXPECT_EQ(box.job->radius, distinctBox.job->radius);

    // Without coplanar ties, every choice is the same point whichever copy is met: same faces, same order.
    const std::vector<Vector3> sphere = SpherePoints(100);
    // The list grows to 250 entries for 100 points: the first 50 points occur three times, the
    // others twice, with one set of copies in reverse order.
    std::vector<Vector3> repeated = sphere;
    repeated.insert(repeated.end(), sphere.rbegin(), sphere.rend());
    repeated.insert(repeated.end(), sphere.begin(), sphere.begin() + 50);
    const HullRun fromRepeated = RunHull(repeated);
    const HullRun fromDistinct = RunHull(sphere);
    ASSERT_TRUE(fromRepeated.result);
    ASSERT_TRUE(fromDistinct.result);
    ASSERT_EQ(fromRepeated.job->faces.size(), fromDistinct.job->faces.size());
    for (size_t i = 0; i < fromDistinct.job->faces.size(); ++i) {
        const HullTriangle &r = fromRepeated.job->faces[i], &d = fromDistinct.job->faces[i];
        EXPECT_TRUE(r.A == d.A && r.B == d.B && r.C == d.C) << "face " << i;
    }
    EXPECT_EQ(fromRepeated.job->center, fromDistinct.job->center);
    EXPECT_EQ(fromRepeated.job->radius, fromDistinct.job->radius);
}

TEST(ConvexHull, PointsOnASphereAllBecomeVerticesOfAClosedHull) {
    const std::vector<Vector3> points = SpherePoints(200);
    const HullRun run = RunHull(points);
    ASSERT_TRUE(run.result);
    const auto& faces = run.job->faces;
    ExpectClosed(faces);
    EXPECT_EQ(Corners(faces).size(), 200u);
    // Each triangle has three edges and each edge two triangles, so E = 3F / 2. With V − E + F = 2
    // this gives F = 2V − 4, here 396.
    EXPECT_EQ(faces.size(), 2u * 200 - 4); // a closed triangulation of a sphere with 200 vertices
    ExpectContains(faces, points);
    // The sphere spans the farthest pair of points. Spiral points need not have an exact opposite,
    // so the radius may fall a little short of 1 and the center may lie slightly off the origin.
    EXPECT_GT(run.job->radius, 0.95f);
    EXPECT_LE(run.job->radius, 1.0f);
    EXPECT_LT(Length(run.job->center), 0.05f);
}

TEST(ConvexHull, TetrahedronKeepsItsFourStartFaces) {
    // Extremes (0,0,0) and (1,0,0); (0,1,0) is first farthest from their line; (0,0,1) lies on the
    // outward side of that triangle, so the base is turned over.
    const Vector3 o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    const HullRun run = RunHull({o, x, y, z});
    ASSERT_TRUE(run.result);
    // Order and starting corner both count: the same triangle listed from another corner would
    // fail. The first face is the turned base, with (o − x) × (y − x) = (0, 0, −1) pointing away
    // from z.
    const HullTriangle expected[] = {{x, o, y}, {o, x, z}, {y, o, z}, {y, z, x}};
    ASSERT_EQ(run.job->faces.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const HullTriangle& f = run.job->faces[i];
        EXPECT_TRUE(f.A == expected[i].A && f.B == expected[i].B && f.C == expected[i].C) << "face " << i;
    }
    ExpectClosed(run.job->faces);
    // Farthest pair in first-seen order: x and y (x–z is as far but found later).
    EXPECT_EQ(run.job->center, (Vector3{0.5f, 0.5f, 0}));
    // Half of |x − y| = √2, about 0.707.
    EXPECT_FLOAT_EQ(run.job->radius, std::sqrt(2.0f) / 2);
}

// `finished` separates two kinds of failure: with too few points the job counts as finished, while
// enough points that span no volume leave the flag false. `succeeded` stays false in both.
struct FailureCase {
    const char* name;
    std::vector<Vector3> points;
    bool finished;
};

TEST(ConvexHull, DegenerateInputFailsWithTheErrorText) {
    const FailureCase cases[] = {
        {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true},
        {"no points", {}, true},
        {"all points coincide", std::vector<Vector3>(6, Vector3{1, 2, 3}), false},
        {"points on one line", {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HullRun run = RunHull(c.points);
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.job->finished.load(), c.finished);
        EXPECT_FALSE(run.job->succeeded.load());
        EXPECT_FALSE(run.job->Ready());
        EXPECT_NE(run.debugText.find(kErrorText), std::string::npos);
        EXPECT_EQ(run.debugText.find("Complete"), std::string::npos);
    }
}

TEST(ConvexHull, GivesUpAfterMoreThanTenSecondsOfWork) {
    struct Case {
        std::chrono::milliseconds jump;
        bool succeeds;
    };
    // The two cases sit on either side of the limit: exactly 10000 ms still succeeds, one
    // millisecond more gives up.
    for (const Case c :
         {Case{std::chrono::milliseconds(10000), true}, Case{std::chrono::milliseconds(10001), false}}) {
        SCOPED_TRACE(c.jump.count());
        // Time stands still at the start, then jumps at once.
        const auto start = std::chrono::steady_clock::now();
        // The counter is captured by reference, so it keeps counting even if the clock is copied.
        // The first read returns the start and later ones the start plus the jump, which makes the
        // measured time exactly the jump however fast the machine is.
        int reads = 0;
        const HullRun run = RunHull(SpherePoints(50), [&] { return reads++ == 0 ? start : start + c.jump; });
        EXPECT_EQ(run.result, c.succeeds);
        EXPECT_EQ(run.job->Ready(), c.succeeds);
        EXPECT_EQ(run.job->finished.load(), c.succeeds);
        if (c.succeeds)
            EXPECT_NE(run.debugText.find("\n elapsed : 10000 ms."), std::string::npos);
        else
            EXPECT_NE(run.debugText.find(kErrorText), std::string::npos);
    }
}

TEST(ConvexHull, WorkerPublishesTheHullAndJoinsOnDestruction) {
    const std::vector<Vector3> points = SpherePoints(1000);
    // Declared before the job so that it is destroyed after it. Locals go in reverse order and a
    // dropped job waits for its worker, so the recorder outlives the worker's output.
    DebugRecorder debugLog;
    std::unique_ptr<HullJob> job = StartHullJob(points);
    // A job dropped while its worker still runs must wait for it rather than free its data.
    StartHullJob(SpherePoints(3000)).reset();

    // The deadline turns a worker that never becomes ready into a failed test instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!job->Ready() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Must stop the test on failure: the faces may be read only once the job is ready, as the
    // worker could still be writing them.
    ASSERT_TRUE(job->Ready());
    EXPECT_EQ(job->points.size(), 1000u);
    EXPECT_EQ(Corners(job->faces).size(), 1000u);
    ExpectClosed(job->faces);
    ExpectContains(job->faces, points);
}

} // namespace
