#include "world/ConvexHull.h"

#include "platform/Debug.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_set>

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

float SignedVolume(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& p) {
    return SignedVolume(FaceNormal(a, b, c), a, p);
}

bool LexicographicLess(const Vector3& p, const Vector3& q) {
    if (p.x != q.x)
        return p.x < q.x;
    if (p.y != q.y)
        return p.y < q.y;
    return p.z < q.z;
}

bool IsCorner(const HullTriangle& face, const Vector3& p) {
    return p == face.A || p == face.B || p == face.C;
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

// Exact float equality (so 0 and −0 are the same point) for the distinct-corner set.
struct PointHash {
    size_t operator()(const Vector3& p) const {
        const auto bits = [](float f) { return static_cast<uint64_t>(std::bit_cast<uint32_t>(f + 0.0f)); };
        return std::hash<uint64_t>()((bits(p.x) * 0x9E3779B97F4A7C15ull) ^ (bits(p.y) << 21) ^
                                     (bits(p.z) << 42) ^ bits(p.z));
    }
};

// Sphere through the farthest pair among the distinct corners, in first-seen order; later
// pairs win only when strictly farther apart.
void ComputeBoundingSphere(HullJob& job) {
    std::unordered_set<Vector3, PointHash> seen;
    std::vector<Vector3> distinct;
    float best = kSmallestNormalFloat;
    Vector3 first, second;
    const auto add = [&](const Vector3& p) {
        if (!seen.insert(p).second)
            return;
        for (const Vector3& q : distinct) {
            const float distanceSq = LengthSq(p - q);
            if (distanceSq > best) {
                best = distanceSq;
                first = q;
                second = p;
            }
        }
        distinct.push_back(p);
    };
    for (const HullTriangle& face : job.faces) {
        add(face.A);
        add(face.B);
        add(face.C);
    }
    job.center = (first + second) * 0.5f;
    job.radius = Length(second - first) * 0.5f;
}

// The horizon edge of visible face g that kept face k shares, in g's winding, tried A→B, C→A, B→C.
bool SharedEdge(const HullTriangle& g, const HullTriangle& k, Vector3& s, Vector3& t) {
    const bool a = IsCorner(k, g.A);
    const bool b = IsCorner(k, g.B);
    if (a && b) {
        s = g.A;
        t = g.B;
        return true;
    }
    if (!a && !b)
        return false;
    if (!IsCorner(k, g.C))
        return false;
    if (a) {
        s = g.C;
        t = g.A;
    } else {
        s = g.B;
        t = g.C;
    }
    return true;
}

} // namespace

HullJob::~HullJob() {
    if (worker.joinable())
        worker.join();
}

bool CreateConvexHull(HullJob& job, const HullClock& clock) {
    if (job.points.size() < 4) {
        DebugOutput(kErrorText);
        job.finished.store(true, std::memory_order_release);
        return false;
    }
    const auto start = clock();
    Deadline deadline(clock, start);
    std::vector<Vector3> candidates = job.points;

    // Starting tetrahedron: the two lexicographic extremes, the point farthest from their line,
    // and the point farthest from that plane.
    Vector3 p0 = candidates[0], p1 = candidates[0];
    for (const Vector3& p : candidates) {
        if (LexicographicLess(p, p0))
            p0 = p;
        if (LexicographicLess(p1, p))
            p1 = p;
    }
    const Vector3 direction = Vec3Normalize(p0 - p1);
    Vector3 c;
    float bestLineDistance = kSmallestNormalFloat;
    for (const Vector3& p : candidates) {
        const Vector3 d = p - p1;
        const float along = Dot(d, direction);
        const float distanceSq = Dot(d, d) - along * along;
        if (distanceSq > bestLineDistance) {
            bestLineDistance = distanceSq;
            c = p;
        }
    }
    const Vector3 baseNormal = FaceNormal(p0, p1, c);
    Vector3 d = candidates[0];
    float bestVolume = -1.0f;
    for (const Vector3& p : candidates) {
        const float volume = std::abs(SignedVolume(baseNormal, p0, p));
        if (volume >= bestVolume) {
            bestVolume = volume;
            d = p;
        }
    }
    const bool flip = SignedVolume(baseNormal, p0, d) > 0.0f;
    const Vector3 a = flip ? p1 : p0;
    const Vector3 b = flip ? p0 : p1;
    if (a == b || a == c || a == d || b == c || b == d || c == d) {
        DebugOutput(kErrorText);
        return false;
    }

    const TetrahedronOutside startTetrahedron(a, b, c, d);
    std::erase_if(candidates, [&](const Vector3& p) {
        return p == a || p == b || p == c || p == d || !startTetrahedron.StrictlyOutside(p);
    });

    std::vector<HullTriangle>& faces = job.faces;
    faces = {{a, b, c}, {b, a, d}, {c, b, d}, {c, d, a}};
    std::deque<HullTriangle> queue(faces.begin(), faces.end());
    std::vector<HullTriangle> visible;

    while (!queue.empty() && !candidates.empty()) {
        if (deadline.Passed()) {
            DebugOutput(kErrorText);
            return false;
        }
        const HullTriangle front = queue.front();
        queue.pop_front();

        // Eye: the candidate farthest outside the face (the face may already be gone from the hull).
        const Vector3 frontNormal = FaceNormal(front.A, front.B, front.C);
        const Vector3* eye = nullptr;
        float bestEye = -kFloatEpsilon;
        for (const Vector3& p : candidates) {
            if (IsCorner(front, p))
                continue;
            const float volume = SignedVolume(frontNormal, front.A, p);
            if (volume >= 0.0f && volume > bestEye) {
                bestEye = volume;
                eye = &p;
            }
        }
        if (!eye)
            continue;
        const Vector3 e = *eye;

        // Faces that see the eye leave the hull; the others are kept in order.
        visible.clear();
        size_t keptCount = 0;
        for (const HullTriangle& face : faces) {
            if (deadline.Passed()) {
                DebugOutput(kErrorText);
                return false;
            }
            if (SignedVolume(face.A, face.B, face.C, e) > 0.0f)
                visible.push_back(face);
            else
                faces[keptCount++] = face;
        }
        faces.resize(keptCount);

        // Replace each visible face by a cone to the eye over its horizon edges.
        for (const HullTriangle& g : visible) {
            if (deadline.Passed()) {
                DebugOutput(kErrorText);
                return false;
            }
            const TetrahedronOutside cone(g.A, g.B, g.C, e);
            std::erase_if(candidates, [&](const Vector3& p) {
                return IsCorner(g, p) || p == e || !cone.StrictlyOutside(p);
            });
            for (size_t k = 0; k < keptCount; ++k) {
                if (deadline.Passed()) {
                    DebugOutput(kErrorText);
                    return false;
                }
                Vector3 s, t;
                if (!SharedEdge(g, faces[k], s, t))
                    continue;
                if (1.0f - std::abs(Dot(Vec3Normalize(e - s), Vec3Normalize(e - t))) > kFloatEpsilon) {
                    faces.push_back({s, t, e});
                    queue.push_back({s, t, e});
                }
            }
        }
    }

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock() - start);
    DebugPrint("\n elapsed : {} ms.", elapsed.count());
    DebugOutput("\n CreateConvexHull is Complete.\n\n");

    ComputeBoundingSphere(job);
    job.succeeded.store(true, std::memory_order_release);
    job.finished.store(true, std::memory_order_release);
    return true;
}

std::unique_ptr<HullJob> StartHullJob(std::vector<Vector3> points) {
    auto job = std::make_unique<HullJob>(std::move(points));
    job->worker = std::thread([target = job.get()] { CreateConvexHull(*target); });
    return job;
}
