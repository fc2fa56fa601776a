#include "base/ConvexHull.h"

#include "tests/base/support/HullShapes.h"

#include <benchmark/benchmark.h>

// The hull writes its timing text to standard error on every run; send it to /dev/null when
// reading the figures.
namespace {

void RunHulls(benchmark::State& state, const std::vector<Vector3>& points) {
    size_t faces = 0;
    for (auto _ : state) {
        HullJob job(points);
        if (!CreateConvexHull(job))
            state.SkipWithError("hull failed");
        faces = job.faces.size();
        benchmark::DoNotOptimize(job.faces.data());
    }
    state.counters["faces"] = static_cast<double>(faces);
}

void BM_HullOfSpherePoints(benchmark::State& state) {
    RunHulls(state, SpherePoints(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_HullOfSpherePoints)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A ball-sized latitude/longitude mesh (radius 0.48) with its repeated seam and pole vertices.
void BM_HullOfBallMesh(benchmark::State& state) {
    RunHulls(state,
             UvSphereVertices(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0.48f));
}
BENCHMARK(BM_HullOfBallMesh)->Args({32, 16})->Args({64, 32})->Unit(benchmark::kMillisecond);

} // namespace
