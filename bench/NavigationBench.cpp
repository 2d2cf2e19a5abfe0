// Cost of one frame with 60 enemies walking over a battle-sized navmesh towards
// a gate, steering around each other and around parked obstacles; and of the bake.
#include <benchmark/benchmark.h>

// Counts heap allocations (malloc and the rest), to show that a frame at steady state makes none.
#include "AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSystem.h"

using namespace engine;

namespace {

constexpr int kAgents = 60;
const Vector3 kGate{0, 0, 28};

void BuildField() {
    auto* floor = GameObject::Create("Ground")->AddComponent<NavMeshSource>();
    floor->shape = NavMeshSourceShape::Plane;
    floor->size = {60, 0, 60};
    // A few fixed props the mesh goes around.
    for (int i = 0; i < 6; ++i) {
        auto* prop = GameObject::Create("Prop")->AddComponent<NavMeshSource>();
        prop->transform()->setPosition(
            {-15.f + 6.f * static_cast<float>(i), 1, static_cast<float>(i % 2) * 8});
        prop->size = {2, 2, 2};
    }
    // Parked enemies the walkers must steer around.
    for (int i = 0; i < 8; ++i) {
        auto* go = GameObject::Create("Parked");
        go->transform()->setPosition({-14.f + 4.f * static_cast<float>(i), 0, 16});
        go->AddComponent<NavMeshObstacle>()->radius = 0.5f;
    }
}

Vector3 SpawnPoint() {
    return {Random::Range(-25.f, 25.f), 0, Random::Range(-28.f, -20.f)};
}

void NavigationFrame(benchmark::State& state) {
    Engine eng;
    auto nav = NavMeshSystem::Install(eng);
    BuildField();
    if (!NavMesh::BakeFromScene(~0u)) {
        state.SkipWithError("navmesh bake failed");
        return;
    }
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        auto* go = GameObject::Create("Enemy");
        go->transform()->setPosition(SpawnPoint());
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->speed = 2.f;
        agent->SetDestination(kGate);
        agents.push_back(agent);
    }
    eng.RunFrames(30);  // paths found, everyone under way
    const long allocationsBefore = alloc_count::Now();
    for (auto _ : state) {
        eng.Frame();
        // Arrivals start over from the far side, so the crowd keeps walking.
        for (auto* a : agents)
            if (!a->hasPath() && !a->pathPending()) {
                a->Warp(SpawnPoint());
                a->SetDestination(kGate);
            }
    }
    state.counters["agents"] = kAgents;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(alloc_count::Now() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(NavigationFrame)->Unit(benchmark::kMicrosecond);

// Baking the same field, as placing a battle scene does once.
void NavMeshBake(benchmark::State& state) {
    Engine eng;
    auto nav = NavMeshSystem::Install(eng);
    BuildField();
    for (auto _ : state)
        if (!NavMesh::BakeFromScene(~0u)) state.SkipWithError("navmesh bake failed");
}
BENCHMARK(NavMeshBake)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
