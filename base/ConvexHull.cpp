#include "base/ConvexHull.h"

#include "base/Debug.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>

namespace {

constexpr float kFloatEpsilon = 1.1920929e-7f;
constexpr float kSmallestNormalFloat = 1.1754944e-38f;
constexpr auto kTimeLimit = std::chrono::milliseconds(10000);
constexpr const char* kErrorText = "\n\n ************* CreateConvexHull ERROR *************\n\n";

// (B − A) × (C − A): the outward normal of a triangle, scaled by twice its area.
Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    return Cross(b - a, c - a);
}

// Signed volume of the tetrahedron (a, b, c, p) given the face normal of (a, b, c); positive
// when p lies on the outward side.
float SignedVolume(const Vector3& normal, const Vector3& a, const Vector3& p) {
    return Dot(normal, p - a) / 6.0f;
}

bool LexicographicLess(const Vector3& p, const Vector3& q) {
    if (p.x != q.x)
        return p.x < q.x;
    if (p.y != q.y)
        return p.y < q.y;
    return p.z < q.z;
}

// Tests points against the tetrahedron (a, b, c, d) whose face (a, b, c) is seen from d's side
// or holds d: a point inside makes the four face volumes add up to the whole one.
class TetrahedronOutside {
public:
    TetrahedronOutside(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d)
        : a(a), d(d), nABC(FaceNormal(a, b, c)), nDBA(FaceNormal(d, b, a)), nDCB(FaceNormal(d, c, b)),
          nDAC(FaceNormal(d, a, c)), volume(std::abs(SignedVolume(nABC, a, d))) {}

    bool StrictlyOutside(const Vector3& p) const {
        return std::abs(SignedVolume(nABC, a, p)) + std::abs(SignedVolume(nDBA, d, p)) +
                   std::abs(SignedVolume(nDCB, d, p)) + std::abs(SignedVolume(nDAC, d, p)) - volume >
               0.0f;
    }

private:
    Vector3 a, d, nABC, nDBA, nDCB, nDAC;
    float volume;
};

// The 10 s limit. Checked before every face the expansion looks at; the clock is read only on
// every 256th check, which moves the cut-off by microseconds and keeps clock reads out of the
// innermost loop.
class Deadline {
public:
    Deadline(const HullClock& clock, std::chrono::steady_clock::time_point start)
        : clock(clock), start(start) {}

    bool Passed() {
        if (checksUntilRead-- > 0)
            return false;
        checksUntilRead = kChecksPerRead - 1;
        return clock() - start > kTimeLimit;
    }

private:
    static constexpr int kChecksPerRead = 256;
    const HullClock& clock;
    std::chrono::steady_clock::time_point start;
    int checksUntilRead = 0;
};

// Points compare as exact floats (0 and −0 are the same point). Each distinct input point gets
// an id once, so the many identity tests of the expansion compare integers.
struct PointHash {
    size_t operator()(const Vector3& p) const {
        const auto bits = [](float f) { return static_cast<uint64_t>(std::bit_cast<uint32_t>(f + 0.0f)); };
        return std::hash<uint64_t>()((bits(p.x) * 0x9E3779B97F4A7C15ull) ^ (bits(p.y) << 21) ^
                                     (bits(p.z) << 42) ^ bits(p.z));
    }
};

struct Point {
    Vector3 position;
    uint32_t id;
};

struct Face {
    HullTriangle corners;
    Vector3 normal; // FaceNormal of the corners
    uint32_t ids[3];
    bool removed = false;

    Face(const Point& a, const Point& b, const Point& c)
        : corners{a.position, b.position, c.position},
          normal(FaceNormal(a.position, b.position, c.position)), ids{a.id, b.id, c.id} {}

    bool HasCorner(uint32_t id) const { return ids[0] == id || ids[1] == id || ids[2] == id; }
    Point Corner(int i) const { return {i == 0 ? corners.A : i == 1 ? corners.B : corners.C, ids[i]}; }
    float SignedVolume(const Vector3& p) const { return ::SignedVolume(normal, corners.A, p); }
};

// The edge of visible face g whose ends are both corners of kept face k, in g's winding, tried
// A→B, C→A, B→C.
bool SharedEdge(const Face& g, const Face& k, Point& s, Point& t) {
    const bool a = k.HasCorner(g.ids[0]);
    const bool b = k.HasCorner(g.ids[1]);
    if (a && b) {
        s = g.Corner(0);
        t = g.Corner(1);
        return true;
    }
    if (a == b || !k.HasCorner(g.ids[2]))
        return false;
    s = a ? g.Corner(2) : g.Corner(1);
    t = a ? g.Corner(0) : g.Corner(2);
    return true;
}

// Sphere through the farthest pair among the distinct corners, in first-seen order; later
// pairs win only when strictly farther apart.
void ComputeBoundingSphere(const std::vector<Face>& faces, size_t idCount, HullJob& job) {
    std::vector<bool> seen(idCount);
    std::vector<Vector3> distinct;
    float best = kSmallestNormalFloat;
    Vector3 first, second;
    for (const Face& face : faces)
        for (int i = 0; i < 3; ++i) {
            if (seen[face.ids[i]])
                continue;
            seen[face.ids[i]] = true;
            const Vector3 p = face.Corner(i).position;
            for (const Vector3& q : distinct) {
                const float distanceSq = LengthSq(p - q);
                if (distanceSq > best) {
                    best = distanceSq;
                    first = q;
                    second = p;
                }
            }
            distinct.push_back(p);
        }
    job.center = (first + second) * 0.5f;
    job.radius = Length(second - first) * 0.5f;
}

} // namespace

bool CreateConvexHull(HullJob& job, const HullClock& clock) {
    if (job.points.size() < 4) {
        DebugOutput(kErrorText);
        job.finished.store(true, std::memory_order_release);
        return false;
    }
    const auto start = clock();
    Deadline deadline(clock, start);
    const auto fail = [] {
        DebugOutput(kErrorText);
        return false;
    };

    std::unordered_map<Vector3, uint32_t, PointHash> ids;
    std::vector<Point> candidates;
    candidates.reserve(job.points.size());
    for (const Vector3& p : job.points)
        candidates.push_back({p, ids.try_emplace(p, static_cast<uint32_t>(ids.size())).first->second});

    // Starting tetrahedron: the two lexicographic extremes, the point farthest from their line,
    // and the point farthest from that plane.
    Point p0 = candidates[0], p1 = candidates[0];
    for (const Point& p : candidates) {
        if (LexicographicLess(p.position, p0.position))
            p0 = p;
        if (LexicographicLess(p1.position, p.position))
            p1 = p;
    }
    const Vector3 direction = Vec3Normalize(p0.position - p1.position);
    Vector3 thirdPosition;
    float bestLineDistance = kSmallestNormalFloat;
    for (const Point& p : candidates) {
        const Vector3 d = p.position - p1.position;
        const float along = Dot(d, direction);
        const float distanceSq = Dot(d, d) - along * along;
        if (distanceSq > bestLineDistance) {
            bestLineDistance = distanceSq;
            thirdPosition = p.position;
        }
    }
    // With every point on one line the third corner stays at the origin, which need not be an input point.
    const auto third = ids.find(thirdPosition);
    const Point c{thirdPosition, third != ids.end() ? third->second : static_cast<uint32_t>(ids.size())};
    const Vector3 baseNormal = FaceNormal(p0.position, p1.position, c.position);
    Point d = candidates[0];
    float bestVolume = -1.0f;
    for (const Point& p : candidates) {
        const float volume = std::abs(SignedVolume(baseNormal, p0.position, p.position));
        if (volume >= bestVolume) {
            bestVolume = volume;
            d = p;
        }
    }
    const bool flip = SignedVolume(baseNormal, p0.position, d.position) > 0.0f;
    const Point a = flip ? p1 : p0;
    const Point b = flip ? p0 : p1;
    if (a.id == b.id || a.id == c.id || a.id == d.id || b.id == c.id || b.id == d.id || c.id == d.id)
        return fail();

    const TetrahedronOutside startTetrahedron(a.position, b.position, c.position, d.position);
    std::erase_if(candidates, [&](const Point& p) {
        return p.id == a.id || p.id == b.id || p.id == c.id || p.id == d.id ||
               !startTetrahedron.StrictlyOutside(p.position);
    });

    std::vector<Face> faces{{a, b, c}, {b, a, d}, {c, b, d}, {c, d, a}};
    std::deque<Face> queue(faces.begin(), faces.end());
    std::vector<Face> visible;
    std::vector<TetrahedronOutside> cones;                // one per visible face
    std::vector<size_t> horizon;                          // kept faces touching two visible corners
    std::vector<uint32_t> visibleMark(ids.size() + 1, 0); // iteration that last saw the id on a visible face
    uint32_t iteration = 0;
    size_t removedCount = 0;

    while (!queue.empty() && !candidates.empty()) {
        if (deadline.Passed())
            return fail();
        const Face front = queue.front();
        queue.pop_front();

        // Eye: the candidate farthest outside the face (the face may already be gone from the hull).
        const Point* eye = nullptr;
        float bestEye = -kFloatEpsilon;
        for (const Point& p : candidates) {
            if (front.HasCorner(p.id))
                continue;
            const float volume = front.SignedVolume(p.position);
            if (volume >= 0.0f && volume > bestEye) {
                bestEye = volume;
                eye = &p;
            }
        }
        if (!eye)
            continue;
        const Point e = *eye;

        // Faces that see the eye leave the hull. They are flagged rather than erased, so the kept
        // ones stay in creation order without being moved on every step.
        if (removedCount > faces.size() / 2) {
            std::erase_if(faces, [](const Face& face) { return face.removed; });
            removedCount = 0;
        }
        const size_t keptEnd = faces.size();
        visible.clear();
        for (Face& face : faces) {
            if (face.removed)
                continue;
            if (deadline.Passed())
                return fail();
            if (face.SignedVolume(e.position) > 0.0f) {
                visible.push_back(face);
                face.removed = true;
                ++removedCount;
            }
        }

        // Only kept faces with two corners on visible faces can share an edge with one of them.
        ++iteration;
        for (const Face& g : visible)
            for (uint32_t id : g.ids)
                visibleMark[id] = iteration;
        horizon.clear();
        for (size_t k = 0; k < keptEnd; ++k) {
            const Face& kept = faces[k];
            if (kept.removed)
                continue;
            if (deadline.Passed())
                return fail();
            if ((visibleMark[kept.ids[0]] == iteration) + (visibleMark[kept.ids[1]] == iteration) +
                    (visibleMark[kept.ids[2]] == iteration) >=
                2)
                horizon.push_back(k);
        }

        // Candidates enclosed by the cone over any visible face leave. Each face's filter keeps
        // or drops a point on its own, so one pass over the candidates does them all.
        cones.clear();
        for (const Face& g : visible) {
            if (deadline.Passed())
                return fail();
            cones.emplace_back(g.corners.A, g.corners.B, g.corners.C, e.position);
        }
        // (The eye itself goes with the first cone; with no visible face it stays a candidate.)
        std::erase_if(candidates, [&](const Point& p) {
            if (p.id == e.id)
                return !visible.empty();
            for (size_t i = 0; i < visible.size(); ++i)
                if (visible[i].HasCorner(p.id) || !cones[i].StrictlyOutside(p.position))
                    return true;
            return false;
        });

        // Replace each visible face by a cone to the eye over its horizon edges.
        for (const Face& g : visible) {
            for (size_t k : horizon) {
                if (deadline.Passed())
                    return fail();
                Point s, t;
                if (!SharedEdge(g, faces[k], s, t))
                    continue;
                const Vector3 toS = Vec3Normalize(e.position - s.position);
                const Vector3 toT = Vec3Normalize(e.position - t.position);
                if (1.0f - std::abs(Dot(toS, toT)) > kFloatEpsilon) {
                    faces.emplace_back(s, t, e);
                    queue.push_back(faces.back());
                }
            }
        }
    }

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock() - start);
    DebugPrint("\n elapsed : {} ms.", elapsed.count());
    DebugOutput("\n CreateConvexHull is Complete.\n\n");

    std::erase_if(faces, [](const Face& face) { return face.removed; });
    job.faces.clear();
    job.faces.reserve(faces.size());
    for (const Face& face : faces)
        job.faces.push_back(face.corners);
    ComputeBoundingSphere(faces, ids.size() + 1, job);
    job.succeeded.store(true, std::memory_order_release);
    job.finished.store(true, std::memory_order_release);
    return true;
}

std::unique_ptr<HullJob> StartHullJob(std::vector<Vector3> points) {
    auto job = std::make_unique<HullJob>(std::move(points));
    job->worker = std::thread([target = job.get()] { CreateConvexHull(*target); });
    return job;
}
