// Physics step budget: one step of the physics module with the ball and 40
// colliders and triggers (ground, pitch, stumps, zones, code-moved fielders)
// must cost at most 20 us. The check runs at exit, so a missed budget makes
// the program exit non-zero whichever main() runs it.

#include <benchmark/benchmark.h>

#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// CPU time of this thread: other work on a shared machine does not count.
double cpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

constexpr double kBudgetSeconds = 20e-6;
double meanSeconds = 0.0;
benchmark::IterationCount measured = 0;

void checkBudget() {
    if (measured == 0) return;  // filtered out of this run
    const bool ok = meanSeconds <= kBudgetSeconds;
    std::fprintf(ok ? stdout : stderr, "%s: physics step, ball and 40 colliders, mean %.3f us, budget %.3f us\n",
                 ok ? "budget met" : "BUDGET MISSED", meanSeconds * 1e6, kBudgetSeconds * 1e6);
    std::fflush(stdout);
    std::fflush(stderr);
    if (!ok) std::_Exit(1);
}

const int checkAtExit = std::atexit(checkBudget);

using namespace mvz;

mvz::GameObject* box(Vec3 pos, Vec3 size, bool trigger) {
    GameObject* o = engine().createObject("Box");
    o->transform().setPosition(pos);
    auto* b = o->addComponent<BoxCollider>();
    b->setSize(size);
    b->setTrigger(trigger);
    return o;
}

void BM_PhysicsStep(benchmark::State& state) {
    engine().reset();
    physics();
    engine().createObject("Ground")->addComponent<PlaneCollider>();  // 1
    box({0, 0.01f, 0}, {3, 0.02f, 22}, false);                       // 2
    for (float z : {-10.0f, 10.0f}) box({0, 0.36f, z}, {0.35f, 0.72f, 0.1f}, true);  // 4
    for (int i = 0; i < 16; ++i)  // zones along and around the pitch: 20
        box({float(i % 4) * 3 - 4.5f, 0.5f, float(i / 4) * 6 - 9}, {2.5f, 1, 0.5f}, true);
    std::vector<GameObject*> fielders;
    for (int i = 0; i < 12; ++i) {  // 32
        GameObject* f = engine().createObject("Fielder");
        float a = float(i) * 0.52f;
        f->transform().setPosition({25 * std::sin(a), 0.9f, 25 * std::cos(a)});
        auto* c = f->addComponent<CapsuleCollider>();
        c->setRadius(0.3f);
        c->setHeight(1.8f);
        fielders.push_back(f);
    }
    for (int i = 0; i < 8; ++i)  // boundary segments: 40
        box({55 * std::sin(i * 0.785f), 0.5f, 55 * std::cos(i * 0.785f)}, {20, 1, 1}, true);
    GameObject* ball = engine().createObject("Ball");
    ball->transform().setPosition({0, 2, -9});
    ball->addComponent<SphereCollider>()->setRadius(0.25f);
    auto* rb = ball->addComponent<Rigidbody>();
    rb->setVelocity({0.5f, -2, 25});

    double total = 0.0;
    int step = 0;
    for (auto _ : state) {
        // Fielders walk (moved by code), the ball flies and is sent back now and then.
        for (GameObject* f : fielders) f->transform().translate({0.02f, 0, 0.01f});
        if (++step % 150 == 0) {
            rb->setPosition({0, 2, -9});
            rb->setVelocity({0.5f, -2, 25});
        }
        const double t0 = cpuNow();
        physics().physicsStep(0.02f);
        total += cpuNow() - t0;
    }
    if (state.iterations() >= measured) {
        measured = state.iterations();
        meanSeconds = total / double(state.iterations());
    }
    state.counters["colliders"] = double(physics().world().colliderCount());
    engine().reset();
}
BENCHMARK(BM_PhysicsStep);

}  // namespace
