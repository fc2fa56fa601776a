#pragma once
// Convex hulls of loaded models, built off the main thread; model actors collide with the ball
// through them.
#include "base/Math.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Outward side: where (B − A) × (C − A) points.
struct HullTriangle {
    Vector3 A, B, C;
};

// One model's hull. The worker fills faces, radius and center, then raises the flags; other
// threads may read those fields only after Ready() returned true, and nothing changes them after.
struct HullJob {
    std::vector<Vector3> points;     // input: vertex positions in vertex-buffer order, duplicates included
    std::vector<HullTriangle> faces; // output, in model space
    float radius = 0;                // bounding sphere, model space
    Vector3 center;
    std::thread worker;
    std::atomic<bool> finished{false};  // ended: success, or too few points
    std::atomic<bool> succeeded{false}; // hull usable

    HullJob() = default;
    explicit HullJob(std::vector<Vector3> points) : points(std::move(points)) {}
    HullJob(const HullJob&) = delete;
    HullJob& operator=(const HullJob&) = delete;
    // Waits for the worker, so dropping a job never leaves a thread running on freed data.
    ~HullJob() { Wait(); }

    bool Ready() const {
        return finished.load(std::memory_order_acquire) && succeeded.load(std::memory_order_acquire);
    }
    // Returns once the worker has ended (at once when there is none); main thread only.
    void Wait() {
        if (worker.joinable()) {
            worker.join();
        }
    }
};

using HullClock = std::function<std::chrono::steady_clock::time_point()>;

// Quickhull with a first-in first-out face queue. Gives up after 10 s of work (measured with
// clock). Returns true and raises both flags on success; fewer than 4 points raise finished only.
bool CreateConvexHull(HullJob& job, const HullClock& clock = std::chrono::steady_clock::now);

// Starts a worker computing the hull of the given positions; the caller owns the job, whose
// destruction joins the worker.
std::unique_ptr<HullJob> StartHullJob(std::vector<Vector3> points);
