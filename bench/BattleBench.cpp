// A running level with the game's own enemy models: 60 living enemies walking to
// the gate on the navmesh (actors, agents, animators, ragdolls, body parts, the
// registry queries), a frame in which 20 of them are knocked into ragdolls, and
// a field of settled corpses. Heap allocations are counted in every timed frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "support/BattleStage.h"

#include <vector>

#include "battle/Actor.h"
#include "battle/GameWorld.h"
#include "data/GameDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

constexpr int kEnemies = 60;
constexpr int kKnocked = 20;

// One battle scene with its battle set, a baked navmesh and the enemies spawned at the spawn places.
class Battle {
public:
    Battle() {
        Random::InitState(11);
        ok_ = stage_.PlaceFirstScene();
    }

    bool ok() const { return ok_; }
    Engine& eng() { return stage_.eng(); }
    GameWorld& world() { return stage_.world(); }

    // The spawner's way of making an enemy: model, type, level-grown health, registry.
    void SpawnEnemies(int count) {
        std::vector<const std::pair<const std::string, ActorInfo>*> kinds;
        for (const auto& entry : GameDataManager::ActorInfos)
            if (!entry.second.IsBoss) kinds.push_back(&entry);
        for (int i = 0; i < count; ++i) {
            const auto& [id, info] = *kinds[static_cast<size_t>(i) % kinds.size()];
            Transform* anchor = world().GetAnchorById(std::to_string(201 + i % 14));
            const Vector3 at =
                anchor->position() + Vector3(Random::Range(-2.f, 2.f), 0, Random::Range(-2.f, 2.f));
            auto prefab = Resources::LoadPrefab("Avatars/" + info.Prefab);
            Actor* actor = Instantiate(*prefab, at, anchor->rotation())->GetComponent<Actor>();
            actor->Info = &info;
            actor->Init();
            world().currentEnemies[actor->UniqueId] = actor;
            actors_.push_back(actor);
        }
    }
    std::vector<Actor*>& actors() { return actors_; }

    // 60 enemies spawned, risen from the ground and walking; false (the benchmark skipped) without a navmesh.
    bool StartWalking(benchmark::State& state) {
        if (!ok_) {
            state.SkipWithError("navmesh bake failed");
            return false;
        }
        SpawnEnemies(kEnemies);
        eng().RunSeconds(4);
        return true;
    }

private:
    BattleStage stage_;
    std::vector<Actor*> actors_;
    bool ok_ = false;
};

void Report(benchmark::State& state, long allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// 60 enemies walking: the steady frame of a running level.
void WalkingFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state)) return;  // risen from the ground, walking
    long allocations = 0;
    for (auto _ : state) {
        const long before = alloc_count::Now();
        battle.eng().RunFrames(1);
        allocations += alloc_count::Now() - before;
    }
    Report(state, allocations);
    int walking = 0;
    for (Actor* a : battle.actors()) walking += a->IsWalking();
    state.counters["walking"] = walking;
}
BENCHMARK(WalkingFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The physics step alone with the same bodies in the same modes: the yardstick of the walking frame.
void PhysicsStepOfTheWalkingFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state)) return;
    // A 1/60 s frame runs 5/6 of a 0.02 s step on average: compare the frame with 0.83 of this.
    for (auto _ : state) PhysicsWorld::Current()->OnFixedStep(Time::fixedDeltaTime());
}
BENCHMARK(PhysicsStepOfTheWalkingFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The frame in which 20 walking enemies are knocked into ragdoll faints.
void KnockTwentyFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state)) return;
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < kKnocked; ++i)
            battle.actors()[static_cast<size_t>((next + i) % kEnemies)]->ToFaint();
        battle.eng().RunFrames(1);
        state.PauseTiming();
        next = (next + kKnocked) % kEnemies;
        battle.eng().RunSeconds(8);  // they lie, get up and walk again
        state.ResumeTiming();
    }
}
BENCHMARK(KnockTwentyFrame)->Unit(benchmark::kMillisecond)->Iterations(12);

// 40 walking enemies among 20 settled corpses (limp and asleep), against the same 40 alone.
void FrameWithCorpses(benchmark::State& state) {
    const bool corpses = state.range(0) != 0;
    Battle battle;
    if (!battle.ok()) return state.SkipWithError("navmesh bake failed");
    battle.SpawnEnemies(kEnemies - kKnocked);
    if (corpses) {
        // Corpses that stay: limp ragdolls that are never removed.
        auto prefab = Resources::LoadPrefab("Avatars/Zombie_Walker");
        for (int i = 0; i < kKnocked; ++i) {
            GameObject* body = Instantiate(
                *prefab, {static_cast<float>(i % 10) * 1.5f - 7, 0, 20.f + static_cast<float>(i / 10) * 2},
                Quat::identity);
            Object::DestroyImmediate(body->GetComponent<Actor>());
            body->GetComponent<ActiveRagdoll>()->Disconnect();
        }
    }
    battle.eng().RunSeconds(8);
    long allocations = 0;
    for (auto _ : state) {
        const long before = alloc_count::Now();
        battle.eng().RunFrames(1);
        allocations += alloc_count::Now() - before;
    }
    Report(state, allocations);
}
BENCHMARK(FrameWithCorpses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);

// The registry queries over 60 enemies.
void RegistryQueries(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state)) return;
    Actor& self = *battle.actors().front();
    long allocations = 0;
    for (auto _ : state) {
        const long before = alloc_count::Now();
        benchmark::DoNotOptimize(battle.world().FindDistanceClosestEnemy(self));
        benchmark::DoNotOptimize(battle.world().FindAimClosestEnemy(self, 10));
        allocations += alloc_count::Now() - before;
    }
    Report(state, allocations);
}
BENCHMARK(RegistryQueries);

}  // namespace

BENCHMARK_MAIN();
